<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Open</source>
        <extracomment>the button of a desktop notice that opens what it tells of</extracomment>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>DesktopStart</name>
    <message>
        <source>lost the X display &quot;%1&quot;: the connection to its server broke, so the program ends.</source>
        <extracomment>%1 the X display&apos;s name, &quot;:0&quot;; the line follows the program&apos;s name and a colon</extracomment>
        <translation>das X-Display „%1“ ist verloren: Die Verbindung zu seinem Server brach ab, daher endet das Programm.</translation>
    </message>
</context>
<context>
    <name>TNDAlertList</name>
    <message>
        <source>At %1 IC (%2).</source>
        <extracomment>%1 the event&apos;s IC time of day, %2 its real (OOC) date and time</extracomment>
        <translation>Um %1 IC (%2).</translation>
    </message>
    <message>
        <source>At %1 IC (%2). This alert is late.</source>
        <translation>Um %1 IC (%2). Diese Erinnerung kommt verspätet.</translation>
    </message>
</context>
<context>
    <name>TNDAlertRecord</name>
    <message>
        <source>%1 min</source>
        <extracomment>%1 the number of minutes an alert comes before its event</extracomment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Once</source>
        <extracomment>an alert that is told once, then turned off</extracomment>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>Every time</source>
        <extracomment>an alert that is told at every occurrence of its event</extracomment>
        <translation>Jedes Mal</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>an alert that is turned on</extracomment>
        <translation>An</translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>an alert that is turned off</extracomment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Sonnenaufgang</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>Full moon start</source>
        <translation>Beginn des Vollmonds</translation>
    </message>
    <message>
        <source>Full moon noon</source>
        <translation>Mittag des Vollmonds</translation>
    </message>
    <message>
        <source>Full moon end</source>
        <translation>Ende des Vollmonds</translation>
    </message>
    <message>
        <source>Coliseum opening</source>
        <extracomment>the weekly opening of the Coliseum (the game&apos;s name for its arena)</extracomment>
        <translation>Öffnung des Coliseum</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>IC time %1</source>
        <extracomment>%1 an IC time of day, &quot;19:00&quot;</extracomment>
        <translation>IC-Zeit %1</translation>
    </message>
    <message>
        <source>Lunar day %1</source>
        <extracomment>%1 a day of the lunar cycle, 1 to 28</extracomment>
        <translation>Mondtag %1</translation>
    </message>
</context>
<context>
    <name>TNDAlertStore</name>
    <message>
        <source>Unreadable entry</source>
        <extracomment>the title of an alert whose entry in the settings file cannot be read</extracomment>
        <translation>Unlesbarer Eintrag</translation>
    </message>
</context>
<context>
    <name>TNDClockTexts</name>
    <message>
        <source>The Sun will rise at %1 (%2)</source>
        <extracomment>%1 the IC time, %2 the real (OOC) date and time</extracomment>
        <translation>Die Sonne geht um %1 auf (%2)</translation>
    </message>
    <message>
        <source>The Sun rose at %1 (%2)</source>
        <translation>Die Sonne ging um %1 auf (%2)</translation>
    </message>
    <message>
        <source>The Sun will fall at %1 (%2)</source>
        <translation>Die Sonne geht um %1 unter (%2)</translation>
    </message>
    <message>
        <source>The Sun fell at %1 (%2)</source>
        <translation>Die Sonne ging um %1 unter (%2)</translation>
    </message>
    <message>
        <source>The Sun will set at %1 (%2)</source>
        <translation>Die Sonne geht um %1 unter (%2)</translation>
    </message>
    <message>
        <source>The Sun set at %1 (%2)</source>
        <translation>Die Sonne ging um %1 unter (%2)</translation>
    </message>
    <message>
        <source>Next Sunrise will be at %1 (%2)</source>
        <translation>Nächster Sonnenaufgang um %1 (%2)</translation>
    </message>
    <message>
        <source>Next Sunset will be at %1 (%2)</source>
        <translation>Nächster Sonnenuntergang um %1 (%2)</translation>
    </message>
    <message>
        <source>%1, day %2 of %3, %4</source>
        <extracomment>%1 the game&apos;s weekday, %2 the day of the season, %3 the game&apos;s season, %4 the IC year</extracomment>
        <translation>%1, Tag %2 von %3, %4</translation>
    </message>
    <message>
        <source>%1 %2, day %3 of %4, day %5 of the year %6</source>
        <extracomment>%1 the game&apos;s weekday, %2 the IC time, %3 the day of the season, %4 the season, %5 the day of the year, %6 the IC year</extracomment>
        <translation>%1 %2, Tag %3 von %4, Tag %5 des Jahres %6</translation>
    </message>
    <message>
        <source>Dawn/Dusk (%1/%2)</source>
        <extracomment>%1 the IC time of sunrise, %2 of sunset</extracomment>
        <translation>Dämmerung (%1/%2)</translation>
    </message>
    <message>
        <source>Day %1 of %2</source>
        <extracomment>%1 the day, %2 the game&apos;s zodiac sign</extracomment>
        <translation>Tag %1 von %2</translation>
    </message>
    <message>
        <source>%1 rises in %2 days</source>
        <extracomment>%1 the next zodiac sign, %2 the number of days until it</extracomment>
        <translation>%1 steigt in %2 Tagen auf</translation>
    </message>
    <message>
        <source> %1. Day %2</source>
        <extracomment>%1 the game&apos;s lunar phase name, %2 the day of the lunar cycle; keep the leading space</extracomment>
        <translation> %1. Tag %2</translation>
    </message>
    <message>
        <source>%1, Day %2 in the lunar cycle</source>
        <extracomment>%1 the game&apos;s lunar phase name, %2 the day of the lunar cycle (1 to 28)</extracomment>
        <translation>%1, Tag %2 im Mondzyklus</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <source>Today:</source>
        <translation>Heute:</translation>
    </message>
    <message>
        <source>Tomorrow:</source>
        <translation>Morgen:</translation>
    </message>
    <message>
        <source>Today&apos;s Full Moon:</source>
        <translation>Heutiger Vollmond:</translation>
    </message>
    <message>
        <source>Next Full Moon:</source>
        <translation>Nächster Vollmond:</translation>
    </message>
    <message>
        <source>Full Moon After Next:</source>
        <translation>Übernächster Vollmond:</translation>
    </message>
    <message>
        <source>Started at: %1</source>
        <extracomment>%1 the real (OOC) date and time</extracomment>
        <translation>Begann um: %1</translation>
    </message>
    <message>
        <source>Starts at: %1</source>
        <translation>Beginnt um: %1</translation>
    </message>
    <message>
        <source>Noon was at: %1</source>
        <translation>Mittag war um: %1</translation>
    </message>
    <message>
        <source>Noon is at: %1</source>
        <translation>Mittag ist um: %1</translation>
    </message>
    <message>
        <source>Will end at: %1</source>
        <translation>Endet um: %1</translation>
    </message>
    <message>
        <source>Ends at: %1</source>
        <translation>Endet um: %1</translation>
    </message>
    <message>
        <source>Coliseum is open now! and next on %1</source>
        <extracomment>%1 the real (OOC) date and time of the next opening; &quot;Coliseum&quot; is the game&apos;s name</extracomment>
        <translation>Das Coliseum ist jetzt offen! Wieder am %1</translation>
    </message>
    <message>
        <source>Coliseum opens at %1</source>
        <extracomment>%1 the real (OOC) date and time; &quot;Coliseum&quot; is the game&apos;s name</extracomment>
        <translation>Das Coliseum öffnet am %1</translation>
    </message>
</context>
<context>
    <name>TNDCompanionNotices</name>
    <message>
        <source>Timer ended</source>
        <translation>Timer abgelaufen</translation>
    </message>
    <message>
        <source>Timer round ended</source>
        <translation>Timer-Runde abgelaufen</translation>
    </message>
    <message>
        <source>Alert</source>
        <extracomment>a sound&apos;s name in the desktop&apos;s sound settings: the sound of an alert at an in-game event</extracomment>
        <translation>Erinnerung</translation>
    </message>
</context>
<context>
    <name>TNDTimerList</name>
    <message>
        <source>%1 IC timer</source>
        <extracomment>%1 the timer&apos;s duration, &quot;00:05:00&quot;; IC: the game&apos;s time</extracomment>
        <translation>IC-Timer %1</translation>
    </message>
    <message>
        <source>%1 timer</source>
        <extracomment>%1 the timer&apos;s duration, &quot;00:05:00&quot;</extracomment>
        <translation>Timer %1</translation>
    </message>
    <message>
        <source>%1 IC</source>
        <extracomment>%1 an IC time of day, &quot;08:00&quot;</extracomment>
        <translation>%1 IC</translation>
    </message>
    <message>
        <source>The %1 ended at %2.</source>
        <extracomment>%1 the timer&apos;s name, &quot;00:05:00 IC timer&quot;; %2 the moment it ended, &quot;08:00 IC&quot; or &quot;22:13&quot;</extracomment>
        <translation>Der %1 ist um %2 abgelaufen.</translation>
    </message>
    <message>
        <source>Round %3 of the %1 ended at %2; round %4 has begun.</source>
        <extracomment>%1 the timer&apos;s name, &quot;00:05:00 timer&quot;; %2 the moment; %3 the round that ended; %4 the round that began</extracomment>
        <translation>Runde %3 vom %1 endete um %2; Runde %4 hat begonnen.</translation>
    </message>
    <message>
        <source>Round %3 of the %1 ended at %2, while the companion was not running; round %4 has begun.</source>
        <translation>Runde %3 vom %1 endete um %2, als das Begleitprogramm nicht lief; Runde %4 hat begonnen.</translation>
    </message>
    <message numerus="yes">
        <source>%n rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.</source>
        <extracomment>%n rounds missed (always 2 or more); %1 the timer&apos;s name; %2 the moment of the last; %3 its round; %4 the round that began</extracomment>
        <translation>
            <numerusform>%n Runde vom %1 wurde verpasst (Runde %3, um %2); Runde %4 hat begonnen.</numerusform>
            <numerusform>%n Runden vom %1 wurden verpasst, die letzte (Runde %3) um %2; Runde %4 hat begonnen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n timers began a new round</source>
        <translation>
            <numerusform>%n Timer hat eine neue Runde begonnen</numerusform>
            <numerusform>%n Timer haben eine neue Runde begonnen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 the timer&apos;s title, %2 what happened to it</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <extracomment>%n the number of further timers left out of the notice</extracomment>
        <translation>
            <numerusform>… und %n weiterer.</numerusform>
            <numerusform>… und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>the button of a timer&apos;s end notice that rings it again in five minutes</extracomment>
        <translation>5 Min. schlummern</translation>
    </message>
</context>
<context>
    <name>TindralMenu</name>
    <message>
        <source>Usage: TindralMenu [--help | --version]
Kestmoor&apos;s clock in the desktop&apos;s status area, with a menu of the day&apos;s events, and the countdown timers&apos;
windows near the top right corner of the screen. Tindral starts it, and it starts at login once it has run.

  -h, --help    say this and leave
  --version     say the version and leave

In a Wayland session it runs through XWayland, where it can place its timer windows and keep them above the
others, a full-screen game&apos;s included. Set QT_QPA_PLATFORM (such as QT_QPA_PLATFORM=wayland) to choose Qt&apos;s
platform yourself; on Wayland the desktop places the timer windows, and you move one by dragging it.
</source>
        <translation>Aufruf: TindralMenu [--help | --version]
Die Uhr von Kestmoor im Statusbereich des Desktops, mit einem Menü der Ereignisse des Tages, und die Fenster
der Countdown-Timer nahe der oberen rechten Ecke des Bildschirms. Tindral startet es, und nachdem es einmal
gelaufen ist, startet es bei der Anmeldung.

  -h, --help    dies ausgeben und beenden
  --version     die Version ausgeben und beenden

In einer Wayland-Sitzung läuft es über XWayland, wo es seine Timer-Fenster platzieren und über den anderen
halten kann, auch über einem Spiel im Vollbild. Mit QT_QPA_PLATFORM (etwa QT_QPA_PLATFORM=wayland) wählst du
Qts Plattform selbst; unter Wayland platziert der Desktop die Timer-Fenster, und du verschiebst eines, indem
du es ziehst.
</translation>
    </message>
</context>
<context>
    <name>menuController</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Dawn/Dusk</source>
        <translation>Dämmerung</translation>
    </message>
    <message>
        <source>Lunar Calendar</source>
        <translation>Mondkalender</translation>
    </message>
    <message>
        <source>Zodiac Calendar</source>
        <translation>Tierkreiskalender</translation>
    </message>
    <message>
        <source>Today:</source>
        <extracomment>heading of the lines of today&apos;s sunrise and sunset</extracomment>
        <translation>Heute:</translation>
    </message>
    <message>
        <source>Tomorrow:</source>
        <translation>Morgen:</translation>
    </message>
    <message>
        <source>Next Full Moon:</source>
        <translation>Nächster Vollmond:</translation>
    </message>
    <message>
        <source>Full Moon After Next:</source>
        <translation>Übernächster Vollmond:</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>the menu item that ends the companion</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Open Tindral</source>
        <translation>Tindral öffnen</translation>
    </message>
    <message>
        <source>Copy Dawn/Dusk Report</source>
        <translation>Dämmerungsbericht kopieren</translation>
    </message>
    <message>
        <source>Copy Lunar Calendar Report</source>
        <translation>Mondkalender-Bericht kopieren</translation>
    </message>
    <message>
        <source>Copy Zodiac Calendar Report</source>
        <translation>Tierkreiskalender-Bericht kopieren</translation>
    </message>
    <message>
        <source>Problem launching Tindral</source>
        <translation>Tindral lässt sich nicht starten</translation>
    </message>
    <message>
        <source>There was a problem finding Tindral
Error: %1</source>
        <extracomment>%1 the error number</extracomment>
        <translation>Tindral wurde nicht gefunden
Fehler: %1</translation>
    </message>
    <message>
        <source>There was a problem launching Tindral
Error: %1</source>
        <translation>Tindral ließ sich nicht starten
Fehler: %1</translation>
    </message>
    <message>
        <source>Ah well</source>
        <extracomment>the button that closes the message about a failed start</extracomment>
        <translation>Schade</translation>
    </message>
</context>
<context>
    <name>timerObject</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Restart</source>
        <extracomment>the menu item that counts the timer down again from its full length</extracomment>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Open Tindral</source>
        <translation>Tindral öffnen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Repeats: round %1</source>
        <extracomment>%1 the number of the round a repeating timer counts</extracomment>
        <translation>Wiederholt: Runde %1</translation>
    </message>
</context>
</TS>
