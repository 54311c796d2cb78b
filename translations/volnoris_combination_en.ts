<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::ExportDialog</name>
    <message>
        <source>Таблица CSV: Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc</source>
        <translation>CSV table: Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc</translation>
    </message>
</context>
<context>
    <name>volnoris::combination</name>
    <message>
        <source>не задано значение</source>
        <translation>no value given</translation>
    </message>
    <message>
        <source>эта частота уже есть</source>
        <translation>this frequency is given already</translation>
    </message>
</context>
</TS>
