<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::CombinationPanel</name>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Гармоника</source>
        <translation>Harmonic</translation>
    </message>
    <message>
        <source>F1, МГц</source>
        <translation>F1, MHz</translation>
    </message>
    <message>
        <source>F2, МГц</source>
        <translation>F2, MHz</translation>
    </message>
    <message>
        <source>Диапазон выходных частот</source>
        <translation>Output frequency range</translation>
    </message>
    <message>
        <source>Fвых</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>МГц</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>Поиск остановлен. Показаны компоненты, найденные до остановки.</source>
        <translation>Search stopped. The list shows the spurs found before the stop.</translation>
    </message>
    <message>
        <source>Для этого поиска не хватило памяти. Сузьте диапазоны или уменьшите гармоники.</source>
        <translation>Not enough memory for this search. Narrow the ranges or lower the harmonics.</translation>
    </message>
    <message>
        <source>Число компонентов превысило бы 9223372036854775807. Показаны компоненты, найденные до этого предела.</source>
        <translation>The number of spurs would exceed 9223372036854775807. The list shows the spurs found up to this limit.</translation>
    </message>
    <message>
        <source>Число компонентов и минимальный порядок относятся только к пройденной части поиска.</source>
        <translation>The spur count and the lowest order cover only the part of the search that was done.</translation>
    </message>
    <message>
        <source>В списке показаны первые %1 из %2 найденных.</source>
        <translation>The list shows the first %1 of %2 found.</translation>
    </message>
    <message>
        <source>Всего найдено %1 комбинационных компонентов, это точное число. В списке показаны первые %2 из них.</source>
        <translation>%1 spurs found in all, an exact count. The list shows the first %2 of them.</translation>
    </message>
    <message>
        <source>Комбинационные частоты</source>
        <translation>Combination frequencies (mixer spurs)</translation>
    </message>
    <message>
        <source>Схема смесителя</source>
        <translation>Mixer diagram</translation>
    </message>
    <message>
        <source>Схема смесителя: F1 и F2 на входах, Fвых на выходе</source>
        <translation>Mixer diagram: F1 and F2 at the inputs, Fout at the output</translation>
    </message>
    <message>
        <source>Параметры поиска</source>
        <translation>Search parameters</translation>
    </message>
    <message>
        <source>Итоги поиска</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>Всего комбинационных:</source>
        <translation>Total spurs:</translation>
    </message>
    <message>
        <source>Минимальный порядок:</source>
        <translation>Lowest order:</translation>
    </message>
    <message>
        <source>Поиск комбинационных компонентов</source>
        <translation>Search for mixer spurs</translation>
    </message>
    <message>
        <source>Комбинационные компоненты</source>
        <translation>Mixer spurs</translation>
    </message>
    <message>
        <source>Номер строки</source>
        <translation>Line number</translation>
    </message>
    <message>
        <source>Закрыть окно</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>идёт поиск</source>
        <translation>searching</translation>
    </message>
    <message>
        <source>Всего комбинационных: </source>
        <translation>Total spurs: </translation>
    </message>
    <message>
        <source>Минимальный порядок: </source>
        <translation>Lowest order: </translation>
    </message>
    <message>
        <source>Поиск комбинационных компонентов…</source>
        <translation>Searching for mixer spurs…</translation>
    </message>
    <message>
        <source>Остановка поиска…</source>
        <translation>Stopping the search…</translation>
    </message>
</context>
<context>
    <name>volnoris::ExportDialog</name>
    <message>
        <source>подсчитываются</source>
        <translation>being counted</translation>
    </message>
    <message>
        <source>КБ</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>МБ</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>ГБ</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>ТБ</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Сохранить строки</source>
        <translation>Save lines</translation>
    </message>
    <message>
        <source>Строки</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Все строки: %1</source>
        <translation>All lines: %1</translation>
    </message>
    <message>
        <source>Выделенные строки: %1</source>
        <translation>Selected lines: %1</translation>
    </message>
    <message>
        <source>Строки до наибольшего порядка: задайте «Макс. порядок» в окне «Анализ результатов»</source>
        <translation>Lines up to the highest order: set “Max. order” in the “Analysis of results” window</translation>
    </message>
    <message>
        <source>Строки выбранных пар: выберите пары в сводке окна «Анализ результатов»</source>
        <translation>Lines of the chosen pairs: choose pairs in the summary of the “Analysis of results” window</translation>
    </message>
    <message>
        <source>Строки выбранных пар (%1): %2</source>
        <translation>Lines of the chosen pairs (%1): %2</translation>
    </message>
    <message>
        <source>Строки с уровнем не ниже %1 дБн: %2</source>
        <translation>Lines at %1 dBc or above: %2</translation>
    </message>
    <message>
        <source>Строки по уровню: задайте таблицу смесителя и «Порог, дБн» в окне «Анализ результатов»</source>
        <translation>Lines by level: set the mixer table and “Threshold, dBc” in the “Analysis of results” window</translation>
    </message>
    <message>
        <source>Формат</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Таблица CSV: Fout_MHz,F1_MHz,m,F2_MHz,n,order</source>
        <translation>CSV table: Fout_MHz,F1_MHz,m,F2_MHz,n,order</translation>
    </message>
    <message>
        <source>Текст, как в списке</source>
        <translation>Text, as in the list</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Строки до порядка %1 включительно: %2</source>
        <translation>Lines up to order %1 inclusive: %2</translation>
    </message>
    <message>
        <source>Строк: подсчитываются в окне «Анализ результатов».</source>
        <translation>Lines: being counted in the “Analysis of results” window.</translation>
    </message>
    <message>
        <source>Строк: %1, размер файла около %2.</source>
        <translation>Lines: %1, file size about %2.</translation>
    </message>
    <message>
        <source>Таблица CSV: Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc</source>
        <translation>CSV table: Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc</translation>
    </message>
</context>
<context>
    <name>volnoris::LeftOutRaster</name>
    <message>
        <source>продукт 2-го порядка</source>
        <translation>2nd-order product</translation>
    </message>
</context>
<context>
    <name>volnoris::LineText</name>
    <message>
        <source>Fвых=</source>
        <translation>Fout=</translation>
    </message>
    <message>
        <source> | Гарм1=</source>
        <translation> | Harm1=</translation>
    </message>
    <message>
        <source> | Гарм2=</source>
        <translation> | Harm2=</translation>
    </message>
    <message>
        <source> | Порядок=</source>
        <translation> | Order=</translation>
    </message>
    <message>
        <source> | Уровень=</source>
        <translation> | Level=</translation>
    </message>
    <message>
        <source> дБн</source>
        <translation> dBc</translation>
    </message>
</context>
<context>
    <name>volnoris::ListActions</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Сохранить строки…</source>
        <translation>Save lines…</translation>
    </message>
    <message>
        <source>Анализ результатов…</source>
        <translation>Analysis of results…</translation>
    </message>
    <message>
        <source>Копировать как команду</source>
        <translation>Copy as command</translation>
    </message>
    <message>
        <source>Выделено строк: %1. Копировать их в буфер обмена долго, и там они займут много памяти. Их можно сохранить в файл.</source>
        <translation>Lines selected: %1. Copying them to the clipboard takes long, and they will take much memory there. They can be saved to a file.</translation>
    </message>
    <message>
        <source>Выделено строк: %1, а буфер обмена примет не больше %2. Их можно сохранить в файл.</source>
        <translation>Lines selected: %1, but the clipboard takes no more than %2. They can be saved to a file.</translation>
    </message>
    <message>
        <source>Копирование строк…</source>
        <translation>Copying lines…</translation>
    </message>
    <message>
        <source>Остановка копирования…</source>
        <translation>Stopping the copy…</translation>
    </message>
    <message>
        <source>Сохранить строки</source>
        <translation>Save lines</translation>
    </message>
    <message>
        <source>Комбинационные.csv</source>
        <translation>Mixer spurs.csv</translation>
    </message>
    <message>
        <source>Комбинационные.txt</source>
        <translation>Mixer spurs.txt</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Сохранение строк…</source>
        <translation>Saving lines…</translation>
    </message>
    <message>
        <source>Остановка сохранения…</source>
        <translation>Stopping the save…</translation>
    </message>
    <message>
        <source>Для копирования этих строк не хватило памяти. Сохраните их в файл.</source>
        <translation>Not enough memory to copy these lines. Save them to a file.</translation>
    </message>
    <message>
        <source>Для сохранения этих строк не хватило памяти.</source>
        <translation>Not enough memory to save these lines.</translation>
    </message>
    <message>
        <source>Копирование остановлено. Буфер обмена не изменён.</source>
        <translation>Copy stopped. The clipboard is unchanged.</translation>
    </message>
</context>
<context>
    <name>volnoris::MixerDiagram</name>
    <message>
        <source>Fвых, Fmin-Fmax</source>
        <translation>Fout, Fmin-Fmax</translation>
    </message>
</context>
<context>
    <name>volnoris::RasterKind</name>
    <message>
        <source>%1 МГц</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>%1 … %2 МГц</source>
        <translation>%1 … %2 MHz</translation>
    </message>
    <message>
        <source>Fвых</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>%1, МГц</source>
        <translation>%1, MHz</translation>
    </message>
    <message>
        <source>Fвых: %1</source>
        <translation>Fout: %1</translation>
    </message>
    <message>
        <source>Комбинационных компонентов нет</source>
        <translation>No spurs</translation>
    </message>
    <message>
        <source>Строк: %1</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>вне полосы</source>
        <translation>out of band</translation>
    </message>
    <message>
        <source>Гарм1=%1 | Гарм2=%2 | Порядок=%3 | %4</source>
        <translation>Harm1=%1 | Harm2=%2 | Order=%3 | %4</translation>
    </message>
    <message>
        <source>… и ещё пар: %1</source>
        <translation>… and %1 more pairs</translation>
    </message>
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
<context>
    <name>volnoris::SearchMessages</name>
    <message>
        <source>F1 Fmin, МГц</source>
        <translation>F1 Fmin, MHz</translation>
    </message>
    <message>
        <source>F1 Fmax, МГц</source>
        <translation>F1 Fmax, MHz</translation>
    </message>
    <message>
        <source>F1 Шаг, МГц</source>
        <translation>F1 Step, MHz</translation>
    </message>
    <message>
        <source>F1 Гармоника</source>
        <translation>F1 Harmonic</translation>
    </message>
    <message>
        <source>F2 Fmin, МГц</source>
        <translation>F2 Fmin, MHz</translation>
    </message>
    <message>
        <source>F2 Fmax, МГц</source>
        <translation>F2 Fmax, MHz</translation>
    </message>
    <message>
        <source>F2 Шаг, МГц</source>
        <translation>F2 Step, MHz</translation>
    </message>
    <message>
        <source>F2 Гармоника</source>
        <translation>F2 Harmonic</translation>
    </message>
    <message>
        <source>Fвых min, МГц</source>
        <translation>Fout min, MHz</translation>
    </message>
    <message>
        <source>Fвых max, МГц</source>
        <translation>Fout max, MHz</translation>
    </message>
    <message>
        <source>целое число</source>
        <translation>a whole number</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>Поле &quot;%1&quot;: введите %2 от %3 до %4</source>
        <translation>Field &quot;%1&quot;: enter %2 from %3 to %4</translation>
    </message>
    <message>
        <source> Введите данные корректно! </source>
        <translation> Enter valid values! </translation>
    </message>
</context>
<context>
    <name>volnoris::SetupMessages</name>
    <message>
        <source>СМЕЩ:ПОЛОСА</source>
        <translation>OFFSET:WIDTH</translation>
    </message>
    <message>
        <source>МИН:МАКС</source>
        <translation>MIN:MAX</translation>
    </message>
    <message>
        <source>одно число</source>
        <translation>one number</translation>
    </message>
    <message>
        <source>МИН:МАКС:ШАГ</source>
        <translation>MIN:MAX:STEP</translation>
    </message>
    <message>
        <source>f1 или f2</source>
        <translation>f1 or f2</translation>
    </message>
    <message>
        <source>f1-f2, f2-f1 или f1+f2</source>
        <translation>f1-f2, f2-f1 or f1+f2</translation>
    </message>
    <message>
        <source>СМЕЩ:ПОЛОСА в МГц (полоса не меньше 0)</source>
        <translation>OFFSET:WIDTH in MHz (a width of 0 or more)</translation>
    </message>
    <message>
        <source>число в дБ или ничего</source>
        <translation>a number in dB or nothing</translation>
    </message>
    <message>
        <source>Файл «%1» не содержит параметров поиска Volnoris.</source>
        <translation>File “%1” holds no Volnoris search parameters.</translation>
    </message>
    <message>
        <source>В файле «%1» значение ключа «%2» должно быть текстом.</source>
        <translation>In file “%1” the value of key “%2” must be text.</translation>
    </message>
    <message>
        <source>В файле «%1» ключ «%2» должен содержать %3.</source>
        <translation>In file “%1” key “%2” must hold %3.</translation>
    </message>
    <message>
        <source>В файле «%1» ключ «%2»: %3.</source>
        <translation>In file “%1” key “%2”: %3.</translation>
    </message>
    <message>
        <source>В файле «%1» ключ «%2»: %3</source>
        <translation>In file “%1” key “%2”: %3</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Файл «%1» записан более новой версией программы (версия формата %2). Не прочитаны ключи %3; при сохранении они будут записаны без изменений.</source>
        <translation>File “%1” was written by a newer version of the program (format version %2). Keys %3 were not read; saving writes them back unchanged.</translation>
    </message>
    <message>
        <source>В файле «%1» есть незнакомые ключи %2; при сохранении они будут записаны без изменений.</source>
        <translation>File “%1” has unknown keys %2; saving writes them back unchanged.</translation>
    </message>
    <message>
        <source>В файле «%1» ключ «%2»: нужно число от -%3 до %3.</source>
        <translation>In file “%1” key “%2”: a number from -%3 to %3 is needed.</translation>
    </message>
</context>
<context>
    <name>volnoris::SpurCriterion</name>
    <message>
        <source>гармоника сигнала</source>
        <translation>signal harmonic</translation>
    </message>
    <message>
        <source>гармоника гетеродина</source>
        <translation>LO harmonic</translation>
    </message>
    <message>
        <source>зеркальный</source>
        <translation>image</translation>
    </message>
</context>
<context>
    <name>volnoris::SpurLevels</name>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>нужен номер гармоники, целое от 0 до %1</source>
        <translation>a harmonic number is needed, a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>лишняя ячейка</source>
        <translation>extra cell</translation>
    </message>
    <message>
        <source>эта гармоника уже была</source>
        <translation>this harmonic came before</translation>
    </message>
    <message>
        <source>частоты должны возрастать</source>
        <translation>frequencies must increase</translation>
    </message>
    <message>
        <source>таблица пуста</source>
        <translation>the table is empty</translation>
    </message>
    <message>
        <source>строка %1, столбец %2: %3</source>
        <translation>row %1, column %2: %3</translation>
    </message>
    <message>
        <source>не задано значение</source>
        <translation>no value given</translation>
    </message>
    <message>
        <source>эта частота уже есть</source>
        <translation>this frequency is given already</translation>
    </message>
    <message>
        <source>нужно число от -%1 до %1</source>
        <translation>a number from -%1 to %1 is needed</translation>
    </message>
</context>
<context>
    <name>volnoris::WindowsProfile</name>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Мешающий порядок</source>
        <translation>Interfering order</translation>
    </message>
    <message>
        <source>%1: %2 … %3 МГц
</source>
        <translation>%1: %2 … %3 MHz
</translation>
    </message>
    <message>
        <source>%1= %2 МГц: </source>
        <translation>%1= %2 MHz: </translation>
    </message>
    <message>
        <source>помех нет</source>
        <translation>no interference</translation>
    </message>
    <message>
        <source>порядок %1, m=%2, n=%3</source>
        <translation>order %1, m=%2, n=%3</translation>
    </message>
    <message>
        <source>порядок %1, m=%2, n=%3, %4</source>
        <translation>order %1, m=%2, n=%3, %4</translation>
    </message>
</context>
</TS>
