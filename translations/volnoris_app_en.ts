<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::MainWindow</name>
    <message>
        <source>Волнорис</source>
        <translation>Volnoris</translation>
    </message>
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Комбинационные</source>
        <translation>Mixer spurs</translation>
    </message>
    <message>
        <source>Анализ результатов</source>
        <translation>Analysis of results</translation>
    </message>
    <message>
        <source>ВЧ-тракт</source>
        <translation>RF chain</translation>
    </message>
    <message>
        <source>Таблица смесителя</source>
        <translation>Mixer table</translation>
    </message>
    <message>
        <source>Открыть параметры поиска…</source>
        <translation>Open search set-up…</translation>
    </message>
    <message>
        <source>Сохранить параметры поиска…</source>
        <translation>Save search set-up…</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> Конец работы с программой? </source>
        <translation> Quit the program? </translation>
    </message>
    <message>
        <source> = Vevozid AV uvizedivor и Волнорис =   </source>
        <translation> = Vevozid AV uvizedivor and Volnoris =   </translation>
    </message>
</context>
<context>
    <name>volnoris::QtUserFeedback</name>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
</context>
<context>
    <name>volnoris::SetupActions</name>
    <message>
        <source>Параметры поиска (*.volnoris)</source>
        <translation>Search set-ups (*.volnoris)</translation>
    </message>
    <message>
        <source>Использование: volnoris [ФАЙЛ.volnoris]
Без аргументов программа открывается с начальными значениями; с файлом параметров поиска заполняет ими поля поиска.
</source>
        <translation>Usage: volnoris [FILE.volnoris]
Without arguments the program opens with its start values; with a search set-up file it fills the search fields from it.
</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1».</source>
        <translation>Could not open the file “%1”.</translation>
    </message>
    <message>
        <source>Фильтры из файла «%1» окно анализа не применяет (их учитывает volnoris-spurs); при сохранении они будут записаны без изменений.</source>
        <translation>The analysis window does not apply the filters of the file “%1” (volnoris-spurs does); saving writes them back unchanged.</translation>
    </message>
    <message>
        <source>Открыть параметры поиска</source>
        <translation>Open search set-up</translation>
    </message>
    <message>
        <source>Сохранить параметры поиска</source>
        <translation>Save search set-up</translation>
    </message>
    <message>
        <source>поиск</source>
        <translation>search</translation>
    </message>
</context>
<context>
    <name>volnoris::SplashWindow</name>
    <message>
        <source>Волнорис</source>
        <translation>Volnoris</translation>
    </message>
    <message>
        <source>А. В. Волков</source>
        <translation>A. V. Volkov</translation>
    </message>
    <message>
        <source>Антенна и рупор</source>
        <translation>Antenna and horn</translation>
    </message>
</context>
</TS>
