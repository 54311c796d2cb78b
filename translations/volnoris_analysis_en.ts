<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::AnalysisWindow</name>
    <message>
        <source>Анализ результатов</source>
        <translation>Analysis of results</translation>
    </message>
    <message>
        <source>Макс. порядок:</source>
        <translation>Max. order:</translation>
    </message>
    <message>
        <source>Макс. порядок</source>
        <translation>Max. order</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Порог, дБн:</source>
        <translation>Threshold, dBc:</translation>
    </message>
    <message>
        <source>Порог, дБн</source>
        <translation>Threshold, dBc</translation>
    </message>
    <message>
        <source>Таблица смесителя…</source>
        <translation>Mixer table…</translation>
    </message>
    <message>
        <source>Таблица смесителя</source>
        <translation>Mixer table</translation>
    </message>
    <message>
        <source>Виды анализа</source>
        <translation>Analysis views</translation>
    </message>
    <message>
        <source>Копировать как команду</source>
        <translation>Copy as command</translation>
    </message>
    <message>
        <source>Отчёт PDF…</source>
        <translation>PDF report…</translation>
    </message>
    <message>
        <source>Отчёт PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>Сводка по парам</source>
        <translation>Summary by pair</translation>
    </message>
    <message>
        <source>Карта F1 × F2</source>
        <translation>F1 × F2 map</translation>
    </message>
    <message>
        <source>Fвых(F1)</source>
        <translation>Fout(F1)</translation>
    </message>
    <message>
        <source>Окна без помех</source>
        <translation>Spur-free windows</translation>
    </message>
    <message>
        <source>Все продукты</source>
        <translation>All products</translation>
    </message>
    <message>
        <source>Также гармоники одного входа и продукты 2-го порядка, кроме полезного</source>
        <translation>Also the harmonics of one input alone and the order-2 products other than the wanted one</translation>
    </message>
</context>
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
        <source>Не учитывается: %1.</source>
        <translation>Left out: %1.</translation>
    </message>
    <message>
        <source>В буфере обмена</source>
        <translation>In the clipboard</translation>
    </message>
    <message>
        <source>В файле «%1»</source>
        <translation>In the file “%1”</translation>
    </message>
    <message>
        <source>Точек: %1, между ними линейно.</source>
        <translation>Points: %1, linear between them.</translation>
    </message>
</context>
<context>
    <name>volnoris::MixerTableWindow</name>
    <message>
        <source>Таблица смесителя</source>
        <translation>Mixer table</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>P опорн., дБм</source>
        <translation>P ref., dBm</translation>
    </message>
    <message>
        <source>P сигн., дБм</source>
        <translation>P sig., dBm</translation>
    </message>
    <message>
        <source>Уровень вне таблицы</source>
        <translation>Level outside the table</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Сигнал</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Полезный продукт</source>
        <translation>Wanted product</translation>
    </message>
    <message>
        <source>P опорн., дБм:</source>
        <translation>P ref., dBm:</translation>
    </message>
    <message>
        <source>P сигн., дБм:</source>
        <translation>P sig., dBm:</translation>
    </message>
    <message>
        <source>Уровень вне таблицы, дБ:</source>
        <translation>Level outside the table, dB:</translation>
    </message>
    <message>
        <source>Сигнал:</source>
        <translation>Signal:</translation>
    </message>
    <message>
        <source>Полезный продукт:</source>
        <translation>Wanted product:</translation>
    </message>
    <message>
        <source>Таблица |m| × |n|, дБ ниже полезного продукта</source>
        <translation>Table |m| × |n|, dB below the wanted product</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>%1: %2. Таблица не изменена.</source>
        <translation>%1: %2. The table is unchanged.</translation>
    </message>
    <message>
        <source>В буфере обмена</source>
        <translation>In the clipboard</translation>
    </message>
    <message>
        <source>Открыть таблицу смесителя</source>
        <translation>Open mixer table</translation>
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
    <message>
        <source>Сохранить таблицу смесителя</source>
        <translation>Save mixer table</translation>
    </message>
    <message>
        <source>смеситель.csv</source>
        <translation>mixer.csv</translation>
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
    <message>
        <source>по полосе (%1)</source>
        <translation>by band (%1)</translation>
    </message>
</context>
<context>
    <name>volnoris::ProfileView</name>
    <message>
        <source>Профиль помех</source>
        <translation>Spur profile</translation>
    </message>
</context>
<context>
    <name>volnoris::RasterView</name>
    <message>
        <source>Весь диапазон</source>
        <translation>Full range</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Колесо или рамка левой кнопкой — масштаб, правая кнопка — сдвиг, щелчок — строка в списке</source>
        <translation>Wheel or left-button frame: zoom; right button: pan; click: line in the list</translation>
    </message>
    <message>
        <source>Диапазон частот пуст: показывать нечего</source>
        <translation>The frequency range is empty: nothing to show</translation>
    </message>
    <message>
        <source>Результатов поиска пока нет</source>
        <translation>No search results yet</translation>
    </message>
    <message>
        <source>Не хватило памяти для построения</source>
        <translation>Not enough memory to draw</translation>
    </message>
    <message>
        <source>Построение…</source>
        <translation>Drawing…</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Не удалось сохранить изображение в файл
%1</source>
        <translation>Could not save the image to the file
%1</translation>
    </message>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>в полосе</source>
        <translation>in band</translation>
    </message>
    <message>
        <source>вне полосы</source>
        <translation>out of band</translation>
    </message>
    <message>
        <source>Раскраска:</source>
        <translation>Colouring:</translation>
    </message>
    <message>
        <source>Раскраска</source>
        <translation>Colouring</translation>
    </message>
    <message>
        <source>порядок</source>
        <translation>order</translation>
    </message>
    <message>
        <source>уровень</source>
        <translation>level</translation>
    </message>
    <message>
        <source>Уровень, дБн</source>
        <translation>Level, dBc</translation>
    </message>
    <message>
        <source>Таблица смесителя пуста: уровни неизвестны</source>
        <translation>The mixer table is empty: levels unknown</translation>
    </message>
    <message>
        <source>неизвестен</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>volnoris::ReportAction</name>
    <message>
        <source>Отчёт PDF</source>
        <translation>PDF report</translation>
    </message>
    <message>
        <source>отчёт.pdf</source>
        <translation>report.pdf</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Подготовка отчёта…</source>
        <translation>Preparing the report…</translation>
    </message>
    <message>
        <source>Остановка подготовки отчёта…</source>
        <translation>Stopping the report…</translation>
    </message>
    <message>
        <source>связан, смещение %1 МГц, полоса %2 МГц</source>
        <translation>linked, offset %1 MHz, band %2 MHz</translation>
    </message>
    <message>
        <source>весь диапазон</source>
        <translation>whole range</translation>
    </message>
    <message>
        <source>не выше %1</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>любого</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Настраиваемый вход: %1; другой вход: %2; мешают компоненты порядка %3</source>
        <translation>Tuned input: %1; other input: %2; blocking components of orders: %3</translation>
    </message>
</context>
<context>
    <name>volnoris::ReportPdf</name>
    <message>
        <source>Параметры поиска</source>
        <translation>Search set-up</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Введено</source>
        <translation>Entered</translation>
    </message>
    <message>
        <source>Использовано</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>%1 кГц</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Макс. порядок</source>
        <translation>Max. order</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Всего комбинационных: %1</source>
        <translation>Spurs in all: %1</translation>
    </message>
    <message>
        <source>Минимальный порядок: %1</source>
        <translation>Lowest order: %1</translation>
    </message>
    <message>
        <source>Строк до порядка %1: %2</source>
        <translation>Lines up to order %1: %2</translation>
    </message>
    <message>
        <source>Сводка по парам</source>
        <translation>Summary by pair</translation>
    </message>
    <message>
        <source>порядок</source>
        <translation>order</translation>
    </message>
    <message>
        <source>строк</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Fвых, МГц</source>
        <translation>Fout, MHz</translation>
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
        <source>Пар с компонентами: %1; показаны первые %2, ещё %3.</source>
        <translation>Pairs with components: %1; the first %2 shown, %3 more.</translation>
    </message>
    <message>
        <source>Пар с компонентами: %1.</source>
        <translation>Pairs with components: %1.</translation>
    </message>
    <message>
        <source>край сетки</source>
        <translation>edge of grid</translation>
    </message>
    <message>
        <source>Окна без помех</source>
        <translation>Spur-free windows</translation>
    </message>
    <message>
        <source>Чистых настроек нет.</source>
        <translation>No clean settings.</translation>
    </message>
    <message>
        <source>от, МГц</source>
        <translation>from, MHz</translation>
    </message>
    <message>
        <source>до, МГц</source>
        <translation>to, MHz</translation>
    </message>
    <message>
        <source>точек</source>
        <translation>points</translation>
    </message>
    <message>
        <source>ширина, МГц</source>
        <translation>width, MHz</translation>
    </message>
    <message>
        <source>слева</source>
        <translation>left</translation>
    </message>
    <message>
        <source>справа</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Окон: %1; показаны первые %2.</source>
        <translation>Windows: %1; the first %2 shown.</translation>
    </message>
    <message>
        <source>Уровни</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Сигнал: %1; полезный продукт: %2; P опорн. %3 дБм; P сигн. %4 дБм; уровень вне таблицы: %5; порог: %6.</source>
        <translation>Signal: %1; wanted product: %2; P ref. %3 dBm; P sig. %4 dBm; level outside the table: %5; threshold: %6.</translation>
    </message>
    <message>
        <source>не задан (уровень неизвестен)</source>
        <translation>not set (level unknown)</translation>
    </message>
    <message>
        <source>%1 дБн</source>
        <translation>%1 dBc</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Команда, которая выводит те же строки:</source>
        <translation>The command that prints the same lines:</translation>
    </message>
    <message>
        <source>SHA-256 этих строк в том виде, в каком их пишет экспорт CSV:</source>
        <translation>SHA-256 of these lines as the CSV export writes them:</translation>
    </message>
    <message>
        <source>Проверить: та же команда с ключом --checksum.</source>
        <translation>To check: the same command with --checksum.</translation>
    </message>
    <message>
        <source>Отчёт о поиске комбинационных частот</source>
        <translation>Mixer spur search report</translation>
    </message>
    <message>
        <source>Волнорис %1</source>
        <translation>Volnoris %1</translation>
    </message>
    <message>
        <source>Волнорис %1 · %2</source>
        <translation>Volnoris %1 · %2</translation>
    </message>
    <message>
        <source>Поиск был остановлен: число компонентов и минимальный порядок относятся только к пройденной части поиска.</source>
        <translation>The search was stopped: the number of components and the lowest order cover only the part of the search that was done.</translation>
    </message>
    <message>
        <source>Уровень продукта (m, n) относительно полезного: −T(|m|, |n|) + (|m| − 1)·(P сигн. − P опорн.); T — дБ ниже полезного по таблице смесителя.</source>
        <translation>Level of the product (m, n) relative to the wanted one: −T(|m|, |n|) + (|m| − 1)·(P sig. − P ref.); T is the dB below the wanted product from the mixer table.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>volnoris::SpurChartView</name>
    <message>
        <source>Fвых(F1)</source>
        <translation>Fout(F1)</translation>
    </message>
</context>
<context>
    <name>volnoris::SpurMapView</name>
    <message>
        <source>Карта F1 × F2</source>
        <translation>F1 × F2 map</translation>
    </message>
    <message>
        <source>Карта F1 x F2</source>
        <translation>F1 x F2 map</translation>
    </message>
</context>
<context>
    <name>volnoris::SummaryModel</name>
    <message>
        <source>Порядок</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Строк</source>
        <translation>Lines</translation>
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
        <source>F1 min, МГц</source>
        <translation>F1 min, MHz</translation>
    </message>
    <message>
        <source>F1 max, МГц</source>
        <translation>F1 max, MHz</translation>
    </message>
    <message>
        <source>F2 min, МГц</source>
        <translation>F2 min, MHz</translation>
    </message>
    <message>
        <source>F2 max, МГц</source>
        <translation>F2 max, MHz</translation>
    </message>
    <message>
        <source>Уровень, дБн</source>
        <translation>Level, dBc</translation>
    </message>
    <message>
        <source>Продукт</source>
        <translation>Product</translation>
    </message>
</context>
<context>
    <name>volnoris::SummaryView</name>
    <message>
        <source>Сводка по парам</source>
        <translation>Summary by pair</translation>
    </message>
    <message>
        <source>Сводка по гармоническим парам</source>
        <translation>Summary by harmonic pair</translation>
    </message>
    <message>
        <source>Нет результатов поиска.</source>
        <translation>No search results.</translation>
    </message>
    <message>
        <source>подсчитываются…</source>
        <translation>counting…</translation>
    </message>
    <message>
        <source>Строк до порядка %1: %2</source>
        <translation>Lines up to order %1: %2</translation>
    </message>
    <message>
        <source>Строк всего: %1</source>
        <translation>Lines in all: %1</translation>
    </message>
    <message>
        <source>Пар с компонентами: %1.</source>
        <translation>Pairs with components: %1.</translation>
    </message>
    <message>
        <source>Идёт подсчёт пар (%1 %), найдено %2…</source>
        <translation>Counting pairs (%1 %), %2 found…</translation>
    </message>
    <message>
        <source> Показаны %1</source>
        <translation> Shown: %1</translation>
    </message>
    <message>
        <source> до порядка %1</source>
        <translation> up to order %1</translation>
    </message>
    <message>
        <source>, из них не больше %1 пар низших порядков</source>
        <translation>, at most %1 pairs of the lowest orders</translation>
    </message>
    <message>
        <source>Первая строка этой пары — строка %1, а в списке показаны только первые %2 строк.</source>
        <translation>The first line of this pair is line %1, and the list shows only the first %2 lines.</translation>
    </message>
    <message>
        <source>Строк до порядка %1 не ниже %2 дБн: %3</source>
        <translation>Lines up to order %1 at or above %2 dBc: %3</translation>
    </message>
    <message>
        <source>Строк не ниже %1 дБн: %2</source>
        <translation>Lines at or above %1 dBc: %2</translation>
    </message>
    <message>
        <source>Вне списка панели: %1 пар (гармоники одного входа и продукты 2-го порядка).</source>
        <translation>Outside the panel&apos;s list: %1 pairs (harmonics of one input alone and order-2 products).</translation>
    </message>
    <message>
        <source>Продукты вне списка панели подсчитываются…</source>
        <translation>Products outside the panel&apos;s list are being counted…</translation>
    </message>
</context>
<context>
    <name>volnoris::WindowsView</name>
    <message>
        <source>край сетки</source>
        <translation>edge of grid</translation>
    </message>
    <message>
        <source>Окна без помех</source>
        <translation>Spur-free windows</translation>
    </message>
    <message>
        <source>Настраиваемый вход</source>
        <translation>Tuned input</translation>
    </message>
    <message>
        <source>Другой вход</source>
        <translation>Other input</translation>
    </message>
    <message>
        <source>весь диапазон</source>
        <translation>whole range</translation>
    </message>
    <message>
        <source>связан</source>
        <translation>linked</translation>
    </message>
    <message>
        <source>Смещение, МГц</source>
        <translation>Offset, MHz</translation>
    </message>
    <message>
        <source>Полоса, МГц</source>
        <translation>Band, MHz</translation>
    </message>
    <message>
        <source>Показать окна лучшего порядка</source>
        <translation>Show the windows of the best order</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остановить расчёт окон</source>
        <translation>Stop computing windows</translation>
    </message>
    <message>
        <source>от, МГц</source>
        <translation>from, MHz</translation>
    </message>
    <message>
        <source>до, МГц</source>
        <translation>to, MHz</translation>
    </message>
    <message>
        <source>точек</source>
        <translation>points</translation>
    </message>
    <message>
        <source>ширина, МГц</source>
        <translation>width, MHz</translation>
    </message>
    <message>
        <source>слева</source>
        <translation>left</translation>
    </message>
    <message>
        <source>справа</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Настраиваемый вход:</source>
        <translation>Tuned input:</translation>
    </message>
    <message>
        <source>Другой вход:</source>
        <translation>Other input:</translation>
    </message>
    <message>
        <source>Смещение, МГц:</source>
        <translation>Offset, MHz:</translation>
    </message>
    <message>
        <source>Полоса, МГц:</source>
        <translation>Band, MHz:</translation>
    </message>
    <message>
        <source>Смещение, МГц: нужно число от -2147483.648 до 2147483.647 МГц</source>
        <translation>Offset, MHz: a number from -2147483.648 to 2147483.647 MHz is needed</translation>
    </message>
    <message>
        <source>Полоса, МГц: нужно число от 0 до 2147483.647 МГц</source>
        <translation>Band, MHz: a number from 0 to 2147483.647 MHz is needed</translation>
    </message>
    <message>
        <source>Результатов поиска пока нет</source>
        <translation>No search results yet</translation>
    </message>
    <message>
        <source>Окна не считаются, пока значение неверно</source>
        <translation>Windows are not computed while a value is wrong</translation>
    </message>
    <message>
        <source>Не хватило памяти для расчёта окон</source>
        <translation>Not enough memory to compute the windows</translation>
    </message>
    <message>
        <source>Расчёт…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>Расчёт… %1 %</source>
        <translation>Computing… %1 %</translation>
    </message>
    <message>
        <source>Расчёт остановлен</source>
        <translation>Computation stopped</translation>
    </message>
    <message>
        <source>Диапазон частот пуст: показывать нечего</source>
        <translation>The frequency range is empty: nothing to show</translation>
    </message>
    <message>
        <source>Окон: %1; чистых настроек: %2 из %3</source>
        <translation>Windows: %1; clean settings: %2 of %3</translation>
    </message>
    <message>
        <source>Чистых настроек нет. Окна есть при «Макс. порядок» не выше %1: окон %2, самое широкое %3 … %4 МГц</source>
        <translation>No clean settings. There are windows with “Max. order” up to %1: %2 windows, the widest %3 … %4 MHz</translation>
    </message>
    <message>
        <source>Показать для порядка %1</source>
        <translation>Show for order %1</translation>
    </message>
    <message>
        <source>Чистых настроек нет ни при каком порядке</source>
        <translation>No clean settings at any order</translation>
    </message>
    <message>
        <source>Окна без помех.csv</source>
        <translation>Spur-free windows.csv</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
</TS>
