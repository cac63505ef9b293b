<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TNDTimerList</name>
    <message numerus="yes">
        <source>%n rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.</source>
        <extracomment>%n rounds missed (always 2 or more); %1 the timer&apos;s name; %2 the moment of the last; %3 its round; %4 the round that began</extracomment>
        <translation>
            <numerusform>%n round of the %1 was missed (round %3, at %2); round %4 has begun.</numerusform>
            <numerusform>%n rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n timers began a new round</source>
        <translation>
            <numerusform>%n timer began a new round</numerusform>
            <numerusform>%n timers began a new round</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <extracomment>%n the number of further timers left out of the notice</extracomment>
        <translation>
            <numerusform>… and %n more.</numerusform>
            <numerusform>… and %n more.</numerusform>
        </translation>
    </message>
</context>
</TS>
