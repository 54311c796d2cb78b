<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::CascadeTab</name>
    <message>
        <source>Каскад %1: %2</source>
        <translation>Stage %1: %2</translation>
    </message>
    <message>
        <source>Каскад</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Доля шума</source>
        <translation>Noise share</translation>
    </message>
    <message>
        <source>Добавить каскад</source>
        <translation>Add stage</translation>
    </message>
    <message>
        <source>Каскад в целом: %1</source>
        <translation>Whole chain: %1</translation>
    </message>
    <message>
        <source>Сообщение: каскад в целом</source>
        <translation>Message: whole chain</translation>
    </message>
    <message>
        <source>Пустое поле P1дБ: каскад не сжимается (пассивный). Доля шума — часть каскада в шумовой температуре тракта.</source>
        <translation>An empty P1dB field: the stage does not compress (passive). Noise share: the stage&apos;s part of the chain&apos;s noise temperature.</translation>
    </message>
    <message>
        <source>доля шума</source>
        <translation>noise share</translation>
    </message>
    <message>
        <source>выше</source>
        <translation>move up</translation>
    </message>
    <message>
        <source>ниже</source>
        <translation>move down</translation>
    </message>
    <message>
        <source>удалить</source>
        <translation>remove</translation>
    </message>
    <message>
        <source>сообщение</source>
        <translation>message</translation>
    </message>
</context>
<context>
    <name>volnoris::FormTab</name>
    <message>
        <source>Сообщение: %1</source>
        <translation>Message: %1</translation>
    </message>
</context>
<context>
    <name>volnoris::RfEntry</name>
    <message>
        <source>Введите число</source>
        <translation>Enter a number</translation>
    </message>
    <message>
        <source>Не число: цифры, точка, порядок e и приставка p n u µ мк m k K M G</source>
        <translation>Not a number: digits, a point, an exponent e and a prefix p n u µ m k K M G</translation>
    </message>
    <message>
        <source>Число вне диапазона</source>
        <translation>Number out of range</translation>
    </message>
</context>
<context>
    <name>volnoris::RfHelp</name>
    <message>
        <source>Постоянные:
 · скорость света c = %1 м/с
 · постоянная Больцмана k = 1.380649·10⁻²³ Дж/К
 · опорная температура T0 = %2 К
 · волновое сопротивление свободного пространства 120π Ом ≈ %3 Ом

Согласование: Γ = (Z − Z0)/(Z + Z0); КСВН = (1 + |Γ|)/(1 − |Γ|); возвратные потери = −20 lg |Γ|; потери рассогласования = −10 lg (1 − |Γ|²); прошедшая мощность = 100·(1 − |Γ|²) %.
Уровни: P = U²/Z0 = I²·Z0 (U и I — среднеквадратичные); U пик = √2·U, от пика до пика = 2√2·U; 0 дБм = 1 мВт, 0 дБмкВ = 1 мкВ, 0 дБмкА = 1 мкА.
Длина волны: λ = Kу·c/f; электрическая длина = 360°·l/λ.
Радиолиния: ЭИИМ = P + Gпрд − Lпрд; потери в свободном пространстве = 20 lg (4π·d·f/c); Pпрм = ЭИИМ − потери + Gпрм − Lпрм; запас = Pпрм − чувствительность; S = ЭИИМ/(4π·d²); E = √(S·120π).
Каскад: Кш по Фриису F = F1 + (F2 − 1)/G1 + …; Tш = T0·(F − 1); шум на входе = 10 lg (k·T0·1000) + Кш дБм/Гц; 1/OIP3 = Σ 1/(OIP3i·Gi+1…Gn); IIP3 = OIP3 − G; P1дБ так же, каскад без P1дБ не сжимается; P1дБ по входу = P1дБ по выходу − G + 1. Доля шума — часть каскада в F − 1.

Ввод: точка как десятичный знак, порядок e или E, приставки p n u µ мк m k K M G (m — милли, M — мега): 1e-6, 2.5k, 10 u, 3 мк.</source>
        <translation>Constants:
 · speed of light c = %1 m/s
 · Boltzmann constant k = 1.380649·10⁻²³ J/K
 · reference temperature T0 = %2 K
 · impedance of free space 120π Ohm ≈ %3 Ohm

Matching: Γ = (Z − Z0)/(Z + Z0); VSWR = (1 + |Γ|)/(1 − |Γ|); return loss = −20 lg |Γ|; mismatch loss = −10 lg (1 − |Γ|²); transmitted power = 100·(1 − |Γ|²) %.
Levels: P = U²/Z0 = I²·Z0 (U and I rms); U peak = √2·U, peak to peak = 2√2·U; 0 dBm = 1 mW, 0 dBµV = 1 µV, 0 dBµA = 1 µA.
Wavelength: λ = VF·c/f; electrical length = 360°·l/λ.
Radio link: EIRP = P + Gtx − Ltx; free-space path loss = 20 lg (4π·d·f/c); Prx = EIRP − path loss + Grx − Lrx; margin = Prx − sensitivity; S = EIRP/(4π·d²); E = √(S·120π).
Cascade: noise figure by Friis F = F1 + (F2 − 1)/G1 + …; Te = T0·(F − 1); input noise = 10 lg (k·T0·1000) + NF dBm/Hz; 1/OIP3 = Σ 1/(OIP3i·Gi+1…Gn); IIP3 = OIP3 − G; P1dB likewise, a stage without P1dB does not compress; input P1dB = output P1dB − G + 1. Noise share: the stage&apos;s part of F − 1.

Entry: a point as the decimal symbol, an exponent e or E, prefixes p n u µ m k K M G (m milli, M mega): 1e-6, 2.5k, 10 u, 3 µ.</translation>
    </message>
</context>
<context>
    <name>volnoris::RfPrefix</name>
    <message>
        <source>п</source>
        <translation>p</translation>
    </message>
    <message>
        <source>н</source>
        <translation>n</translation>
    </message>
    <message>
        <source>мк</source>
        <translation>µ</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>к</source>
        <translation>k</translation>
    </message>
    <message>
        <source>М</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Г</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Т</source>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>volnoris::RfTabs</name>
    <message>
        <source>Усиление</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Коэффициент шума</source>
        <translation>Noise figure</translation>
    </message>
    <message>
        <source>P1дБ вых.</source>
        <translation>Output P1dB</translation>
    </message>
    <message>
        <source>Шумовая температура</source>
        <translation>Noise temperature</translation>
    </message>
    <message>
        <source>Шум, приведённый ко входу</source>
        <translation>Input-referred noise</translation>
    </message>
    <message>
        <source>IIP3 (по входу)</source>
        <translation>IIP3 (input)</translation>
    </message>
    <message>
        <source>OIP3 (по выходу)</source>
        <translation>OIP3 (output)</translation>
    </message>
    <message>
        <source>P1дБ по входу</source>
        <translation>Input P1dB</translation>
    </message>
    <message>
        <source>P1дБ по выходу</source>
        <translation>Output P1dB</translation>
    </message>
    <message>
        <source>Добавьте хотя бы один каскад</source>
        <translation>Add at least one stage</translation>
    </message>
    <message>
        <source>Каскад</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Доля шума, %</source>
        <translation>Noise share, %</translation>
    </message>
    <message>
        <source>Z0, волновое сопротивление</source>
        <translation>Z0, characteristic impedance</translation>
    </message>
    <message>
        <source>R нагрузки</source>
        <translation>Load R</translation>
    </message>
    <message>
        <source>X нагрузки</source>
        <translation>Load X</translation>
    </message>
    <message>
        <source>|Γ|, модуль коэффициента отражения</source>
        <translation>|Γ|, magnitude of the reflection coefficient</translation>
    </message>
    <message>
        <source>Угол Γ</source>
        <translation>Angle of Γ</translation>
    </message>
    <message>
        <source>КСВН</source>
        <translation>VSWR</translation>
    </message>
    <message>
        <source>Возвратные потери</source>
        <translation>Return loss</translation>
    </message>
    <message>
        <source>Потери рассогласования</source>
        <translation>Mismatch loss</translation>
    </message>
    <message>
        <source>Прошедшая мощность</source>
        <translation>Transmitted power</translation>
    </message>
    <message>
        <source>Z0, сопротивление</source>
        <translation>Z0, impedance</translation>
    </message>
    <message>
        <source>Мощность</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Мощность в мВт</source>
        <translation>Power in mW</translation>
    </message>
    <message>
        <source>Мощность в дБм</source>
        <translation>Power in dBm</translation>
    </message>
    <message>
        <source>Мощность в дБВт</source>
        <translation>Power in dBW</translation>
    </message>
    <message>
        <source>Напряжение ср. кв.</source>
        <translation>Voltage, rms</translation>
    </message>
    <message>
        <source>Напряжение пиковое</source>
        <translation>Voltage, peak</translation>
    </message>
    <message>
        <source>Напряжение от пика до пика</source>
        <translation>Voltage, peak to peak</translation>
    </message>
    <message>
        <source>Напряжение в дБмкВ</source>
        <translation>Voltage in dBµV</translation>
    </message>
    <message>
        <source>Напряжение в дБмВ</source>
        <translation>Voltage in dBmV</translation>
    </message>
    <message>
        <source>Напряжение в дБВ</source>
        <translation>Voltage in dBV</translation>
    </message>
    <message>
        <source>Ток ср. кв.</source>
        <translation>Current, rms</translation>
    </message>
    <message>
        <source>Ток в дБмкА</source>
        <translation>Current in dBµA</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>100 МГц</source>
        <translation>100 MHz</translation>
    </message>
    <message>
        <source>Длина волны в свободном пространстве</source>
        <translation>Wavelength in free space</translation>
    </message>
    <message>
        <source>Коэффициент укорочения (скорости)</source>
        <translation>Velocity factor</translation>
    </message>
    <message>
        <source>Длина волны в линии</source>
        <translation>Wavelength in the line</translation>
    </message>
    <message>
        <source>λ/2 в линии</source>
        <translation>λ/2 in the line</translation>
    </message>
    <message>
        <source>λ/4 в линии</source>
        <translation>λ/4 in the line</translation>
    </message>
    <message>
        <source>Физическая длина линии</source>
        <translation>Physical length of the line</translation>
    </message>
    <message>
        <source>Электрическая длина</source>
        <translation>Electrical length</translation>
    </message>
    <message>
        <source>Мощность передатчика в дБм</source>
        <translation>Transmitter power in dBm</translation>
    </message>
    <message>
        <source>Мощность передатчика</source>
        <translation>Transmitter power</translation>
    </message>
    <message>
        <source>Усиление антенны передатчика</source>
        <translation>Transmit antenna gain</translation>
    </message>
    <message>
        <source>Потери в фидере передатчика</source>
        <translation>Transmit feeder loss</translation>
    </message>
    <message>
        <source>ЭИИМ в дБм</source>
        <translation>EIRP in dBm</translation>
    </message>
    <message>
        <source>ЭИИМ</source>
        <translation>EIRP</translation>
    </message>
    <message>
        <source>2.4 ГГц</source>
        <translation>2.4 GHz</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>1 км</source>
        <translation>1 km</translation>
    </message>
    <message>
        <source>Потери в свободном пространстве</source>
        <translation>Free-space path loss</translation>
    </message>
    <message>
        <source>Усиление антенны приёмника</source>
        <translation>Receive antenna gain</translation>
    </message>
    <message>
        <source>Потери в фидере приёмника</source>
        <translation>Receive feeder loss</translation>
    </message>
    <message>
        <source>Мощность на входе приёмника</source>
        <translation>Power at the receiver input</translation>
    </message>
    <message>
        <source>Чувствительность приёмника</source>
        <translation>Receiver sensitivity</translation>
    </message>
    <message>
        <source>Запас</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Напряжённость поля в дБмкВ/м</source>
        <translation>Field strength in dBµV/m</translation>
    </message>
    <message>
        <source>Напряжённость поля</source>
        <translation>Field strength</translation>
    </message>
    <message>
        <source>Плотность потока мощности</source>
        <translation>Power flux density</translation>
    </message>
    <message>
        <source>Согласование</source>
        <translation>Matching</translation>
    </message>
    <message>
        <source>Уровни</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Здесь все уровни точно выводятся из Z0: на 50 Ом дБмкВ = дБм + 106.99 и дБмкА = дБмкВ − 33.98. Калькулятор РЧ величин берёт для 50 Ом круглые 107 и 34, поэтому его результаты отличаются на сотые доли дБ.</source>
        <translation>Here every level follows exactly from Z0: at 50 Ohm dBµV = dBm + 106.99 and dBµA = dBµV − 33.98. The RF calculator takes the round 107 and 34 for 50 Ohm, so its results differ by hundredths of a dB.</translation>
    </message>
    <message>
        <source>Длина волны</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <source>Радиолиния</source>
        <translation>Radio link</translation>
    </message>
    <message>
        <source>Свободное пространство, дальняя зона; напряжённость поля и плотность потока мощности на расстоянии от антенны передатчика (120π Ом).</source>
        <translation>Free space, far field; the field strength and the power flux density at the distance from the transmit antenna (120π Ohm).</translation>
    </message>
    <message>
        <source>Нужно число больше нуля</source>
        <translation>Enter a number above zero</translation>
    </message>
    <message>
        <source>Нужно число не меньше нуля</source>
        <translation>Enter a number not below zero</translation>
    </message>
    <message>
        <source>Нужно число от 0 до 1</source>
        <translation>Enter a number from 0 to 1</translation>
    </message>
    <message>
        <source>Нужно число не меньше 1</source>
        <translation>Enter a number not below 1</translation>
    </message>
    <message>
        <source>Нужно число от 0 до 100</source>
        <translation>Enter a number from 0 to 100</translation>
    </message>
    <message>
        <source>Нужно число больше 0 и не больше 1</source>
        <translation>Enter a number above 0 and at most 1</translation>
    </message>
    <message>
        <source>Результат вне диапазона чисел</source>
        <translation>Result beyond the range of numbers</translation>
    </message>
</context>
<context>
    <name>volnoris::RfToolsWindow</name>
    <message>
        <source>ВЧ-тракт</source>
        <translation>RF chain</translation>
    </message>
    <message>
        <source>Инструменты ВЧ-тракта</source>
        <translation>RF chain tools</translation>
    </message>
    <message>
        <source>Каскад</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>ВЧ-тракт: справка</source>
        <translation>RF chain: help</translation>
    </message>
</context>
<context>
    <name>volnoris::RfUnit</name>
    <message>
        <source>Ом</source>
        <translation>Ohm</translation>
    </message>
    <message>
        <source>дБ</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>дБм</source>
        <translation>dBm</translation>
    </message>
    <message>
        <source>дБВт</source>
        <translation>dBW</translation>
    </message>
    <message>
        <source>дБмкВ</source>
        <translation>dBµV</translation>
    </message>
    <message>
        <source>дБмВ</source>
        <translation>dBmV</translation>
    </message>
    <message>
        <source>дБВ</source>
        <translation>dBV</translation>
    </message>
    <message>
        <source>дБмкА</source>
        <translation>dBµA</translation>
    </message>
    <message>
        <source>дБи</source>
        <translation>dBi</translation>
    </message>
    <message>
        <source>дБмкВ/м</source>
        <translation>dBµV/m</translation>
    </message>
    <message>
        <source>дБм/Гц</source>
        <translation>dBm/Hz</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>W</translation>
    </message>
    <message>
        <source>мВт</source>
        <translation>mW</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>А</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Гц</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>В/м</source>
        <translation>V/m</translation>
    </message>
    <message>
        <source>Вт/м²</source>
        <translation>W/m²</translation>
    </message>
    <message>
        <source>К</source>
        <translation>K</translation>
    </message>
</context>
</TS>
