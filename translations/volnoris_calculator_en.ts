<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::CalculatorPanel</name>
    <message>
        <source>= Калькулятор РЧ величин =</source>
        <translation>= RF calculator =</translation>
    </message>
    <message>
        <source>Ввод данных</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Переместить результат в данные</source>
        <translation>Move result to input</translation>
    </message>
    <message>
        <source>· Преобразования, отмеченные звездочкой (*), производятся для стандартного сопротивления 50 Ом</source>
        <translation>· Conversions marked with an asterisk (*) assume the standard impedance of 50 Ohm</translation>
    </message>
    <message>
        <source>· u = micro = мк = 10E-6; ·  m = milli = м = 10E-3</source>
        <translation>· u = µ = micro = 10E-6; ·  m = milli = 10E-3</translation>
    </message>
    <message>
        <source>Подсказка 1</source>
        <translation>Hint 1</translation>
    </message>
    <message>
        <source>Подсказка 2</source>
        <translation>Hint 2</translation>
    </message>
</context>
<context>
    <name>volnoris::Conversion</name>
    <message>
        <source>Введите данные!</source>
        <translation>Enter a value!</translation>
    </message>
</context>
<context>
    <name>volnoris::ConversionTable</name>
    <message>
        <source> дБ</source>
        <translation> dB</translation>
    </message>
    <message>
        <source> дБм</source>
        <translation> dBm</translation>
    </message>
    <message>
        <source> дБВт</source>
        <translation> dBW</translation>
    </message>
    <message>
        <source> Вт</source>
        <translation> W</translation>
    </message>
    <message>
        <source> В</source>
        <translation> V</translation>
    </message>
    <message>
        <source> А</source>
        <translation> A</translation>
    </message>
    <message>
        <source> дБмкВ</source>
        <translation> dBµV</translation>
    </message>
    <message>
        <source> дБмкА</source>
        <translation> dBµA</translation>
    </message>
    <message>
        <source> мкА</source>
        <translation> µA</translation>
    </message>
    <message>
        <source> дБВ</source>
        <translation> dBV</translation>
    </message>
    <message>
        <source> дБи</source>
        <translation> dBi</translation>
    </message>
    <message>
        <source> дБд</source>
        <translation> dBd</translation>
    </message>
    <message>
        <source> · P = Отношение мощностей (Power Ratio) P2/P1 в разах</source>
        <translation> · P = power ratio P2/P1, times</translation>
    </message>
    <message>
        <source> · дБ (dB) = децибел (decibel), 10 Log10(P2/P1)</source>
        <translation> · dB = decibel, 10 Log10(P2/P1)</translation>
    </message>
    <message>
        <source> · дБм (dBm) = децибел относительно одного милливаттa</source>
        <translation> · dBm = decibels relative to one milliwatt</translation>
    </message>
    <message>
        <source> · дБВт (dBw) = децибел относительно одного ватта</source>
        <translation> · dBW = decibels relative to one watt</translation>
    </message>
    <message>
        <source> · дБмкА (dBuA) = децибел относительно одного микроампера</source>
        <translation> · dBµA = decibels relative to one microampere</translation>
    </message>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source> · дБмкВ (dBuV) = децибел относительно одного микровольта</source>
        <translation> · dBµV = decibels relative to one microvolt</translation>
    </message>
    <message>
        <source> · дБВ (dBV) = децибел относительно одного вольта</source>
        <translation> · dBV = decibels relative to one volt</translation>
    </message>
    <message>
        <source> · Вrms = Вольты, среднеквадратическое значение (Vrms)</source>
        <translation> · Vrms = volts, root-mean-square value</translation>
    </message>
    <message>
        <source> · Вpp (Vpp, peak-to-peak) = Вольты, размах</source>
        <translation> · Vpp = volts, peak to peak</translation>
    </message>
    <message>
        <source> · К - коэффициент усиления антенны в разах</source>
        <translation> · K - antenna gain factor, times</translation>
    </message>
    <message>
        <source> · дБи (dBi) - изотропный децибел. Характеризует антенну, у которой диаграмма направленности имеет форму идеальной сферы</source>
        <translation> · dBi - isotropic decibel: gain over an antenna whose radiation pattern is a perfect sphere</translation>
    </message>
    <message>
        <source> · дБд (dBd) - дипольный децибел - характеризует усиление простой реализуемой антенны - диполя. : dBd = dBi - 2.14</source>
        <translation> · dBd - dipole decibel: gain over the simplest real antenna, the dipole: dBd = dBi - 2.14</translation>
    </message>
    <message>
        <source>P2/P1 ------&gt; дБ(dB)</source>
        <translation>P2/P1 ------&gt; dB</translation>
    </message>
    <message>
        <source>дБ(dB) ------&gt; P2/P1</source>
        <translation>dB ------&gt; P2/P1</translation>
    </message>
    <message>
        <source>дБм(dBm) -&gt; дБВт(dBw)</source>
        <translation>dBm ---&gt; dBW</translation>
    </message>
    <message>
        <source>дБВт(dBw) -&gt; дБм(dBm)</source>
        <translation>dBW ---&gt; dBm</translation>
    </message>
    <message>
        <source>дБм(dBm) ---&gt; Вт(W) </source>
        <translation>dBm ---&gt; W </translation>
    </message>
    <message>
        <source>Вт(W) ---&gt; дБм(dBm)</source>
        <translation>W ---&gt; dBm</translation>
    </message>
    <message>
        <source>дБВт(dBW) ---&gt; Вт(W) </source>
        <translation>dBW ---&gt; W </translation>
    </message>
    <message>
        <source>Вт(W) ---&gt; дБВт(dBW)</source>
        <translation>W ---&gt; dBW</translation>
    </message>
    <message>
        <source>*дБм(dBm)&gt;дБмкВ(dBuV)</source>
        <translation>*dBm ---&gt; dBµV</translation>
    </message>
    <message>
        <source>*дБмкВ(dBuV)&gt;дБм(dBm)</source>
        <translation>*dBµV ---&gt; dBm</translation>
    </message>
    <message>
        <source>*дБмкВ(dBuV)&gt;дБмкА(dBuA)</source>
        <translation>*dBµV ---&gt; dBµA</translation>
    </message>
    <message>
        <source>*дБмкА(dBuA)&gt;дБмкB(dBuV)</source>
        <translation>*dBµA ---&gt; dBµV</translation>
    </message>
    <message>
        <source>*дБмкА(dBuA) ---&gt; B(V)</source>
        <translation>*dBµA ---&gt; V</translation>
    </message>
    <message>
        <source>*В(V) ---&gt; дБмкА(dBuA)</source>
        <translation>*V ---&gt; dBµA</translation>
    </message>
    <message>
        <source>мкА(uA) ---&gt; дБмкА(dBuA)</source>
        <translation>µA ---&gt; dBµA</translation>
    </message>
    <message>
        <source>дБмкА(dBuA) ---&gt; мкА(uA)</source>
        <translation>dBµA ---&gt; µA</translation>
    </message>
    <message>
        <source>  мкА</source>
        <translation>  µA</translation>
    </message>
    <message>
        <source>В(V) ---&gt; дБмкB(dBuV)</source>
        <translation>V ---&gt; dBµV</translation>
    </message>
    <message>
        <source>дБмкB(dBuV) ---&gt; B(V)</source>
        <translation>dBµV ---&gt; V</translation>
    </message>
    <message>
        <source>В(V) ---&gt; дБB(dBV)</source>
        <translation>V ---&gt; dBV</translation>
    </message>
    <message>
        <source>дБB(dBV) ---&gt; B(V)</source>
        <translation>dBV ---&gt; V</translation>
    </message>
    <message>
        <source>Вмм(Vpp) ---&gt; Bскв(Vrms)</source>
        <translation>Vpp ---&gt; Vrms</translation>
    </message>
    <message>
        <source>Bскв(Vrms) ---&gt; Вмм(Vpp)</source>
        <translation>Vrms ---&gt; Vpp</translation>
    </message>
    <message>
        <source>*Вт(W) ---&gt; B(V)</source>
        <translation>*W ---&gt; V</translation>
    </message>
    <message>
        <source>*B(V) ---&gt; Вт(W)</source>
        <translation>*V ---&gt; W</translation>
    </message>
    <message>
        <source>*Вт(W) ---&gt; A(A)</source>
        <translation>*W ---&gt; A</translation>
    </message>
    <message>
        <source>*A(A) ---&gt; Вт(W)</source>
        <translation>*A ---&gt; W</translation>
    </message>
    <message>
        <source>K(K) ---&gt; дБи(dBi)</source>
        <translation>K ---&gt; dBi</translation>
    </message>
    <message>
        <source>дБи(dBi) ---&gt; K(K)</source>
        <translation>dBi ---&gt; K</translation>
    </message>
    <message>
        <source>K(K) ---&gt; дБд(dBd)</source>
        <translation>K ---&gt; dBd</translation>
    </message>
    <message>
        <source>  дБд</source>
        <translation>  dBd</translation>
    </message>
    <message>
        <source>дБд(dBd) ---&gt; K(K)</source>
        <translation>dBd ---&gt; K</translation>
    </message>
    <message>
        <source>дБи(dBi) ---&gt; дБд(dBd)</source>
        <translation>dBi ---&gt; dBd</translation>
    </message>
    <message>
        <source>дБд(dBd) ---&gt; дБи(dBi)</source>
        <translation>dBd ---&gt; dBi</translation>
    </message>
</context>
</TS>
