<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>volnoris::FileWriter</name>
    <message>
        <source> Прежний файл с этим именем остался без изменений.</source>
        <translation> The earlier file of that name is unchanged.</translation>
    </message>
    <message>
        <source>Сохранение остановлено. Прежний файл «%1» остался без изменений.</source>
        <translation>Saving stopped. The earlier file “%1” is unchanged.</translation>
    </message>
    <message>
        <source>Сохранение остановлено. Файл «%1» не создан.</source>
        <translation>Saving stopped. The file “%1” was not created.</translation>
    </message>
    <message>
        <source>Не удалось создать файл «%1»: папки нет или в неё нельзя записывать.</source>
        <translation>Could not create the file “%1”: the folder does not exist or cannot be written to.</translation>
    </message>
    <message>
        <source>На диске не хватило места: файл «%1» не записан.</source>
        <translation>The disk is full: the file “%1” was not written.</translation>
    </message>
    <message>
        <source>Ошибка записи: файл «%1» не записан.</source>
        <translation>Write error: the file “%1” was not written.</translation>
    </message>
</context>
<context>
    <name>volnoris::KeyDecision</name>
    <message>
        <source>Используйте точку &apos;.&apos; </source>
        <translation>Use a point &apos;.&apos; </translation>
    </message>
</context>
<context>
    <name>volnoris::TaskProgress</name>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>volnoris::UserFeedback</name>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
</context>
</TS>
