<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
<context>
    <name>volnoris::combination::RasterKind</name>
    <message>
        <source>Уровень: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>%1 дБн</source>
        <translation>%1 dBc</translation>
    </message>
    <message>
        <source>неизвестен</source>
        <translation>unknown</translation>
    </message>
</context>
</TS>
