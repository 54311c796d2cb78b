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
</TS>
