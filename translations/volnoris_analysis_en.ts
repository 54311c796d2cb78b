<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::FilterTableEditor</name>
    <message>
        <source>%1: подавление, дБ, по частоте, МГц</source>
        <translation>%1: rejection, dB, against frequency, MHz</translation>
    </message>
    <message>
        <source>F, МГц</source>
        <translation>F, MHz</translation>
    </message>
    <message>
        <source>Подавление, дБ</source>
        <translation>Rejection, dB</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Вставить: %1</source>
        <translation>Paste: %1</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Открыть: %1</source>
        <translation>Open: %1</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Сохранить: %1</source>
        <translation>Save: %1</translation>
    </message>
    <message>
        <source>Не задан: подавление 0 дБ.</source>
        <translation>Not given: 0 dB rejection.</translation>
    </message>
    <message>
        <source>Точек: %1; между ними линейно, за крайними — как в крайней.</source>
        <translation>Points: %1; linear between them, beyond the end points as at the nearest one.</translation>
    </message>
    <message>
        <source>Не учитывается: %1.</source>
        <translation>Left out: %1.</translation>
    </message>
    <message>
        <source>В буфере обмена</source>
        <translation>On the clipboard</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>Could not read the file “%1”.</translation>
    </message>
    <message>
        <source>В файле «%1»</source>
        <translation>In the file “%1”</translation>
    </message>
</context>
<context>
    <name>volnoris::MixerTableWindow</name>
    <message>
        <source>%1: %2. Таблица не изменена.</source>
        <translation>%1: %2. The table is unchanged.</translation>
    </message>
    <message>
        <source>Фильтр тракта сигнала</source>
        <translation>Signal path filter</translation>
    </message>
    <message>
        <source>фильтр сигнала.csv</source>
        <translation>signal filter.csv</translation>
    </message>
    <message>
        <source>Выходной фильтр</source>
        <translation>Output filter</translation>
    </message>
    <message>
        <source>выходной фильтр.csv</source>
        <translation>output filter.csv</translation>
    </message>
    <message>
        <source>Таблицы смесителя и фильтров</source>
        <translation>Tables of the mixer and the filters</translation>
    </message>
    <message>
        <source>Таблица |m| × |n|</source>
        <translation>Table |m| × |n|</translation>
    </message>
</context>
</TS>
