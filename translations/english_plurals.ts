<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>THawStatusTexts</name>
    <message numerus="yes">
        <location filename="../src/session/status_texts.cpp" line="+20"/>
        <source> %1 byte(s) selected</source>
        <translation>
            <numerusform> %1 bytes selected</numerusform>
            <numerusform> %1 bytes selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source> %1 byte(s)</source>
        <translation>
            <numerusform> %1 byte</numerusform>
            <numerusform> %1 bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
