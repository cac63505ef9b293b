<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ApplicationDeligate</name>
    <message>
        <source>About Tindral</source>
        <translation>Über Tindral</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>Quit Tindral</source>
        <translation>Tindral beenden</translation>
    </message>
    <message>
        <source>Version %1
Kestmoor&apos;s clock on your desktop.</source>
        <extracomment>%1 is the version, such as 2.1</extracomment>
        <translation>Version %1
Die Uhr von Kestmoor auf deinem Desktop.</translation>
    </message>
</context>
<context>
    <name>Tindral</name>
    <message>
        <source>Usage: Tindral [--timers | --timer ROW | --alerts] [--help | --version]
Kestmoor&apos;s clock in a window: the date and time, the sun, the moon, the zodiac and the Coliseum, a season&apos;s
calendar, countdown timers, alerts at in-game events, conversions between real and in-game time.

  --timers      open on the Timers/Alerts pane, at the timers
  --timer ROW   the same, with the timer at ROW of the list (0 the first) selected
  --alerts      open on the Timers/Alerts pane, at the alerts
  -h, --help    say this and leave
  --version     say the version and leave

One Tindral runs at a time: a second start brings the running window to the front. Tindral takes the
desktop&apos;s own platform (Wayland in a Wayland session); set QT_QPA_PLATFORM to choose another.
</source>
        <translation>Aufruf: Tindral [--timers | --timer ROW | --alerts] [--help | --version]
Die Uhr von Kestmoor in einem Fenster: Datum und Zeit, Sonne, Mond, Tierkreis und das Coliseum, der Kalender
einer Jahreszeit, Countdown-Timer, Erinnerungen an Ereignisse im Spiel, Umrechnungen zwischen Echtzeit und
Spielzeit.

  --timers      auf der Seite Timer/Erinnerungen öffnen, bei den Timern
  --timer ROW   ebenso, mit dem Timer in Zeile ROW der Liste ausgewählt (0 ist der erste)
  --alerts      auf der Seite Timer/Erinnerungen öffnen, bei den Erinnerungen
  -h, --help    dies ausgeben und beenden
  --version     die Version ausgeben und beenden

Es läuft immer nur ein Tindral: ein zweiter Start holt das laufende Fenster nach vorn. Tindral nimmt die
Plattform des Desktops (Wayland in einer Wayland-Sitzung); mit QT_QPA_PLATFORM wählst du eine andere.
</translation>
    </message>
</context>
<context>
    <name>ToolbarCatalogue</name>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Zeit</translation>
    </message>
    <message>
        <source>Displays the date/time and other information.</source>
        <translation>Zeigt Datum, Uhrzeit und mehr.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Displays a calendar.</source>
        <translation>Zeigt einen Kalender.</translation>
    </message>
    <message>
        <source>Timers/Alerts</source>
        <translation>Timer/Erinnerungen</translation>
    </message>
    <message>
        <source>Configure timers/alerts for specified times/events.</source>
        <translation>Timer und Erinnerungen für Zeiten und Ereignisse einrichten.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umrechnung</translation>
    </message>
    <message>
        <source>Conversion utilities.</source>
        <translation>Umrechnen von Zeiten.</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Flexible Space</source>
        <translation>Flexibler Abstand</translation>
    </message>
</context>
<context>
    <name>alertController</name>
    <message>
        <source>Not added: %1.</source>
        <extracomment>%1 is why, such as: the lead needs a whole number of minutes from 0 to 1440</extracomment>
        <translation>Nicht hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Not changed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Nicht geändert: %1.</translation>
    </message>
    <message>
        <source>Entry %1 cannot be read: %2. Change replaces it; Delete removes it.</source>
        <extracomment>%1 is the entry number in the list, %2 why it cannot be read</extracomment>
        <translation>Eintrag %1 ist nicht lesbar: %2. „Ändern“ ersetzt ihn, „Entfernen“ entfernt ihn.</translation>
    </message>
    <message>
        <source>Entry %1: %2.</source>
        <extracomment>%1 is the entry number in the list, %2 what is wrong with it</extracomment>
        <translation>Eintrag %1: %2.</translation>
    </message>
    <message>
        <source>The settings file could not be written: the companion keeps the former list.</source>
        <translation>Die Einstellungsdatei konnte nicht geschrieben werden: Der Begleiter behält die alte Liste.</translation>
    </message>
    <message>
        <source>%1: the alert was changed or deleted elsewhere meanwhile; the list shows it as it is now.</source>
        <extracomment>%1 is Not deleted or Not changed</extracomment>
        <translation>%1: Die Erinnerung wurde inzwischen anderswo geändert oder entfernt; die Liste zeigt sie, wie sie jetzt ist.</translation>
    </message>
    <message>
        <source>Not deleted</source>
        <translation>Nicht entfernt</translation>
    </message>
    <message>
        <source>Not changed</source>
        <translation>Nicht geändert</translation>
    </message>
    <message>
        <source>Not added: the list holds %1 alerts now, the most the menu bar companion keeps.</source>
        <extracomment>%1 is the largest number of alerts, 100</extracomment>
        <translation>Nicht hinzugefügt: Die Liste hat jetzt %1 Erinnerungen, mehr behält der Begleiter in der Menüleiste nicht.</translation>
    </message>
    <message>
        <source>No more alerts</source>
        <translation>Keine weiteren Erinnerungen</translation>
    </message>
    <message>
        <source>The list holds %1 alerts, the most the menu bar companion keeps. Delete one to add another.</source>
        <extracomment>%1 is the largest number of alerts, 100</extracomment>
        <translation>Die Liste hat %1 Erinnerungen, mehr behält der Begleiter in der Menüleiste nicht. Entferne eine, um eine neue hinzuzufügen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>alertForm</name>
    <message>
        <source>the lead needs a whole number of minutes from 0 to %1</source>
        <extracomment>follows Not added: or Not changed:; %1 is the largest lead, 1440</extracomment>
        <translation>der Vorlauf braucht eine ganze Zahl Minuten von 0 bis %1</translation>
    </message>
    <message>
        <source>the lunar day needs a day from 1 to 28</source>
        <translation>der Mondtag braucht einen Tag von 1 bis 28</translation>
    </message>
</context>
<context>
    <name>alertPart</name>
    <message>
        <source>Alerts</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>One row per alert. Delete or Backspace removes the selected alert.</source>
        <translation>Eine Zeile je Erinnerung. Entf oder Rücktaste entfernt die gewählte Erinnerung.</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Ereignis:</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>The in-game event the alert is for</source>
        <translation>Das Ereignis im Spiel, für das die Erinnerung gilt</translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation>IC-Zeit:</translation>
    </message>
    <message>
        <source>IC time</source>
        <translation>IC-Zeit</translation>
    </message>
    <message>
        <source>The IC time of day as HH:MM, 00:00 to 23:59</source>
        <translation>Die IC-Uhrzeit als HH:MM, 00:00 bis 23:59</translation>
    </message>
    <message>
        <source>Lunar day:</source>
        <translation>Mondtag:</translation>
    </message>
    <message>
        <source>Lunar day</source>
        <translation>Mondtag</translation>
    </message>
    <message>
        <source>The day of the lunar cycle, 1 to 28; 15 is the full moon</source>
        <translation>Der Tag des Mondzyklus, 1 bis 28; 15 ist Vollmond</translation>
    </message>
    <message>
        <source>Lead:</source>
        <translation>Vorlauf:</translation>
    </message>
    <message>
        <source>Lead</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Real minutes before the event, 0 to 1440</source>
        <translation>Echte Minuten vor dem Ereignis, 0 bis 1440</translation>
    </message>
    <message>
        <source> real minutes</source>
        <translation> echte Minuten</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Wiederholt</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>The alert turns itself off after it has been told</source>
        <translation>Die Erinnerung schaltet sich ab, nachdem sie gemeldet wurde</translation>
    </message>
    <message>
        <source>Every time</source>
        <translation>Jedes Mal</translation>
    </message>
    <message>
        <source>The alert is told every time the event comes</source>
        <translation>Die Erinnerung kommt jedes Mal, wenn das Ereignis kommt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Off keeps the alert in the list without telling it</source>
        <translation>Aus behält die Erinnerung in der Liste, ohne sie zu melden</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Optional words for the notification</source>
        <translation>Eigene Worte für die Benachrichtigung, wenn gewünscht</translation>
    </message>
    <message>
        <source>Return adds an alert, or changes the selected one</source>
        <translation>Eingabe fügt eine Erinnerung hinzu oder ändert die gewählte</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>alertTableModel</name>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Lead</source>
        <extracomment>the column of how many real minutes before the event an alert comes</extracomment>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Repeats</source>
        <extracomment>the column of whether an alert comes once or every time</extracomment>
        <translation>Wiederholt</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>the column of whether an alert is switched on</extracomment>
        <translation>An</translation>
    </message>
    <message>
        <source>Next alert</source>
        <translation>Nächstes Mal</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>calendarController</name>
    <message>
        <source>%1 %2</source>
        <extracomment>the season and its year, such as: Spring 543</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, day %2 of %3, %4</source>
        <extracomment>a day of the calendar: weekday, day of the season, season, year, such as: Ilsar, day 3 of Spring, 648</extracomment>
        <translation>%1, Tag %2 im %3, %4</translation>
    </message>
    <message>
        <source>New Sign: %1</source>
        <extracomment>%1 is the zodiac sign that begins on the day</extracomment>
        <translation>Neues Zeichen: %1</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Begins at %1</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Beginnt %1</translation>
    </message>
    <message>
        <source>Ends at %1</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Endet %1</translation>
    </message>
    <message>
        <source>Sunrise at %1 (%2)</source>
        <extracomment>%1 is the IC time, %2 the real local time</extracomment>
        <translation>Sonnenaufgang um %1 (%2)</translation>
    </message>
    <message>
        <source>Sunset at %1 (%2)</source>
        <extracomment>%1 is the IC time, %2 the real local time</extracomment>
        <translation>Sonnenuntergang um %1 (%2)</translation>
    </message>
    <message>
        <source>Full moon mark, a disc</source>
        <translation>Zeichen für Vollmond, eine Scheibe</translation>
    </message>
    <message>
        <source>Coliseum mark, a square</source>
        <translation>Zeichen für das Coliseum, ein Quadrat</translation>
    </message>
    <message>
        <source>New sign mark, a diamond</source>
        <translation>Zeichen für ein neues Sternzeichen, eine Raute</translation>
    </message>
</context>
<context>
    <name>calendarPane</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Previous season</source>
        <translation>Vorige Jahreszeit</translation>
    </message>
    <message>
        <source>The season before (Page Up)</source>
        <translation>Die Jahreszeit davor (Bild auf)</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Back to today (Home)</source>
        <translation>Zurück zu heute (Pos1)</translation>
    </message>
    <message>
        <source>Next season</source>
        <translation>Nächste Jahreszeit</translation>
    </message>
    <message>
        <source>The season after (Page Down)</source>
        <translation>Die Jahreszeit danach (Bild ab)</translation>
    </message>
    <message>
        <source>Days of the season</source>
        <translation>Tage der Jahreszeit</translation>
    </message>
    <message>
        <source>In real local time</source>
        <translation>In echter Ortszeit</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>Moon and stars</source>
        <translation>Mond und Sterne</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Coliseum opens at 19:00</source>
        <translation>Coliseum öffnet um 19:00</translation>
    </message>
    <message>
        <source>First day of a new sign</source>
        <translation>Erster Tag eines neuen Zeichens</translation>
    </message>
    <message>
        <source>Today is framed.</source>
        <translation>Heute ist umrahmt.</translation>
    </message>
</context>
<context>
    <name>companionLauncher</name>
    <message>
        <source>Problem launching menu</source>
        <translation>Problem beim Starten des Menüs</translation>
    </message>
    <message>
        <source>There was a problem finding the Tindral Menu
Error: %1</source>
        <extracomment>%1 is the error number</extracomment>
        <translation>Das Tindral-Menü wurde nicht gefunden
Fehler: %1</translation>
    </message>
    <message>
        <source>There was a problem launching the Tindral Menu
Error: %1</source>
        <extracomment>%1 is the error number</extracomment>
        <translation>Das Tindral-Menü konnte nicht gestartet werden
Fehler: %1</translation>
    </message>
    <message>
        <source>Ah well</source>
        <extracomment>the only button of the message that the companion could not be started</extracomment>
        <translation>Na gut</translation>
    </message>
</context>
<context>
    <name>conversionController</name>
    <message>
        <source>That was at %1, real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Das war am %1, Echtzeit.</translation>
    </message>
    <message>
        <source>That is now, %1 real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Das ist jetzt, %1 Echtzeit.</translation>
    </message>
    <message>
        <source>That will be at %1, real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Das wird am %1 sein, Echtzeit.</translation>
    </message>
    <message>
        <source>%1 comes next at %2, real time.</source>
        <extracomment>%1 is an IC time of day, %2 a real local date and time</extracomment>
        <translation>%1 kommt als Nächstes am %2, Echtzeit.</translation>
    </message>
    <message>
        <source>= %1 of IC time</source>
        <extracomment>%1 is a length of time, such as 0:04:05</extracomment>
        <translation>= %1 IC-Zeit</translation>
    </message>
    <message>
        <source>= %1 of real time</source>
        <extracomment>%1 is a length of time, such as 0:01:00</extracomment>
        <translation>= %1 Echtzeit</translation>
    </message>
    <message>
        <source>%1 (%2), or %3 (%4)</source>
        <extracomment>a local time the clock shows twice: %1 and %3 are IC times, %2 and %4 the offsets from UTC, such as +02:00</extracomment>
        <translation>%1 (%2) oder %3 (%4)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: write HH:MM or HH:MM:SS</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>„%1“ ist keine Uhrzeit: HH:MM oder HH:MM:SS schreiben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: write HH:MM</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>„%1“ ist keine Uhrzeit: HH:MM schreiben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a length of time: write H:MM:SS or H:MM</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>„%1“ ist keine Zeitdauer: H:MM:SS oder H:MM schreiben</translation>
    </message>
    <message>
        <source>Hour %1 is not an hour of the day (0 to 23)</source>
        <translation>Stunde %1 ist keine Stunde des Tages (0 bis 23)</translation>
    </message>
    <message>
        <source>Hour %1 is not an hour of the 12-hour clock (1 to 12)</source>
        <translation>Stunde %1 ist keine Stunde der 12-Stunden-Uhr (1 bis 12)</translation>
    </message>
    <message>
        <source>Minute %1 is not a minute (0 to 59)</source>
        <translation>Minute %1 ist keine Minute (0 bis 59)</translation>
    </message>
    <message>
        <source>Second %1 is not a second (0 to 59)</source>
        <translation>Sekunde %1 ist keine Sekunde (0 bis 59)</translation>
    </message>
    <message>
        <source>Year %1 is before year 0</source>
        <translation>Jahr %1 liegt vor dem Jahr 0</translation>
    </message>
    <message>
        <source>Year %1 is past the last year the clock counts (2147483646)</source>
        <translation>Jahr %1 liegt nach dem letzten Jahr der Uhr (2147483646)</translation>
    </message>
    <message>
        <source>Day %1 is not a day of the year (1 to 360)</source>
        <translation>Tag %1 ist kein Tag des Jahres (1 bis 360)</translation>
    </message>
    <message>
        <source>Day %1 is not a day of %2 (1 to 90)</source>
        <extracomment>%1 is the day typed, %2 a season: Winter, Spring, Summer or Autumn</extracomment>
        <translation>Tag %1 ist kein Tag im %2 (1 bis 90)</translation>
    </message>
    <message>
        <source>%1 is not a time within one IC day</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>%1 ist keine Uhrzeit innerhalb eines IC-Tages</translation>
    </message>
    <message>
        <source>%1 does not exist in the local time zone (a change of the clock skips it)</source>
        <extracomment>%1 is the real date and time typed</extracomment>
        <translation>%1 gibt es in der Ortszeit nicht (eine Zeitumstellung überspringt es)</translation>
    </message>
    <message>
        <source>No answer</source>
        <extracomment>the accessible name of an empty answer line</extracomment>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>No problem</source>
        <extracomment>the accessible name of an empty problem line</extracomment>
        <translation>Kein Problem</translation>
    </message>
</context>
<context>
    <name>conversionPane</name>
    <message>
        <source>Conversion</source>
        <translation>Umrechnung</translation>
    </message>
    <message>
        <source>Real time to IC time</source>
        <translation>Echtzeit in IC-Zeit</translation>
    </message>
    <message>
        <source>Real &amp;date and time:</source>
        <translation>Echtes &amp;Datum, Uhrzeit:</translation>
    </message>
    <message>
        <source>Real date and time:</source>
        <translation>Echtes Datum, Uhrzeit:</translation>
    </message>
    <message>
        <source>Real date and time</source>
        <translation>Echtes Datum, Uhrzeit</translation>
    </message>
    <message>
        <source>A real local date and time, in your date and time formats</source>
        <translation>Ein echtes Datum mit Uhrzeit in Ortszeit, in deinen Formaten</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Real date and time now</source>
        <translation>Echtes Datum und Uhrzeit jetzt</translation>
    </message>
    <message>
        <source>No problem</source>
        <translation>Kein Problem</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>The IC weekday, time and date of the real moment</source>
        <translation>IC-Wochentag, Uhrzeit und Datum des echten Moments</translation>
    </message>
    <message>
        <source>IC date and time to real time</source>
        <translation>IC-Datum und Zeit in Echtzeit</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>IC year</source>
        <translation>IC-Jahr</translation>
    </message>
    <message>
        <source>The IC year, 0 or later</source>
        <translation>Das IC-Jahr, 0 oder später</translation>
    </message>
    <message>
        <source>D&amp;ay:</source>
        <translation>T&amp;ag:</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source>IC day</source>
        <translation>IC-Tag</translation>
    </message>
    <message>
        <source>The day of the IC year (1 to 360) or of the season (1 to 90)</source>
        <translation>Der Tag des IC-Jahres (1 bis 360) oder der Jahreszeit (1 bis 90)</translation>
    </message>
    <message>
        <source>Day counted in</source>
        <translation>Tag gezählt im</translation>
    </message>
    <message>
        <source>Whether the day is counted in the year or in a season</source>
        <translation>Ob der Tag im Jahr oder in einer Jahreszeit gezählt wird</translation>
    </message>
    <message>
        <source>of the year</source>
        <translation>des Jahres</translation>
    </message>
    <message>
        <source>of Winter</source>
        <translation>im Winter</translation>
    </message>
    <message>
        <source>of Spring</source>
        <translation>im Spring</translation>
    </message>
    <message>
        <source>of Summer</source>
        <translation>im Summer</translation>
    </message>
    <message>
        <source>of Autumn</source>
        <translation>im Autumn</translation>
    </message>
    <message>
        <source>IC &amp;time:</source>
        <translation>IC-&amp;Zeit:</translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation>IC-Zeit:</translation>
    </message>
    <message>
        <source>IC time</source>
        <translation>IC-Zeit</translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM or HH:MM:SS</source>
        <translation>Eine IC-Uhrzeit als HH:MM oder HH:MM:SS</translation>
    </message>
    <message>
        <source>IC date and time now</source>
        <translation>IC-Datum und Zeit jetzt</translation>
    </message>
    <message>
        <source>The real local moment of the IC date and time, and whether it is past</source>
        <translation>Der echte Moment in Ortszeit zu IC-Datum und Zeit, und ob er vorbei ist</translation>
    </message>
    <message>
        <source>Next time the IC clock shows</source>
        <translation>Wann die IC-Uhr als Nächstes zeigt</translation>
    </message>
    <message>
        <source>IC time of da&amp;y:</source>
        <translation>IC-&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>IC time of day:</source>
        <translation>IC-Uhrzeit:</translation>
    </message>
    <message>
        <source>IC time of day</source>
        <translation>IC-Uhrzeit</translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM</source>
        <translation>Eine IC-Uhrzeit als HH:MM</translation>
    </message>
    <message>
        <source>The next real local moment the IC clock shows that time</source>
        <translation>Der nächste echte Moment in Ortszeit, an dem die IC-Uhr diese Zeit zeigt</translation>
    </message>
    <message>
        <source>Lengths of time (45 IC seconds for every 11 real seconds)</source>
        <translation>Zeitdauern (45 IC-Sekunden je 11 echte Sekunden)</translation>
    </message>
    <message>
        <source>&amp;Real length:</source>
        <translation>&amp;Echte Dauer:</translation>
    </message>
    <message>
        <source>Real length:</source>
        <translation>Echte Dauer:</translation>
    </message>
    <message>
        <source>Real length</source>
        <translation>Echte Dauer</translation>
    </message>
    <message>
        <source>A real length of time, as H:MM:SS or H:MM</source>
        <translation>Eine echte Zeitdauer als H:MM:SS oder H:MM</translation>
    </message>
    <message>
        <source>The same length in IC time</source>
        <translation>Dieselbe Dauer in IC-Zeit</translation>
    </message>
    <message>
        <source>&amp;IC length:</source>
        <translation>&amp;IC-Dauer:</translation>
    </message>
    <message>
        <source>IC length:</source>
        <translation>IC-Dauer:</translation>
    </message>
    <message>
        <source>IC length</source>
        <translation>IC-Dauer</translation>
    </message>
    <message>
        <source>An IC length of time, as H:MM:SS or H:MM</source>
        <translation>Eine IC-Zeitdauer als H:MM:SS oder H:MM</translation>
    </message>
    <message>
        <source>The same length in real time</source>
        <translation>Dieselbe Dauer in Echtzeit</translation>
    </message>
</context>
<context>
    <name>customizeToolbar</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Werkzeugleiste anpassen</translation>
    </message>
    <message>
        <source>Drag items from here into the toolbar below to add them, within the toolbar to reorder them, and back up here to remove them. Or choose an item and use the buttons.</source>
        <translation>Elemente von hier in die Werkzeugleiste unten ziehen, um sie hinzuzufügen, innerhalb der Leiste, um sie umzuordnen, und zurück hierher, um sie zu entfernen. Oder ein Element wählen und die Knöpfe nutzen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Items you can add&lt;/b&gt;</source>
        <translation>&lt;b&gt;Elemente zum Hinzufügen&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Items you can add</source>
        <translation>Elemente zum Hinzufügen</translation>
    </message>
    <message>
        <source>&lt;b&gt;The toolbar, in order&lt;/b&gt;</source>
        <translation>&lt;b&gt;Die Werkzeugleiste, der Reihe nach&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The toolbar, in order</source>
        <translation>Die Werkzeugleiste, der Reihe nach</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Adds the chosen item to the toolbar, after its chosen item.</source>
        <translation>Fügt das gewählte Element in die Werkzeugleiste ein, nach deren gewähltem Element.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Removes the chosen item from the toolbar.</source>
        <translation>Entfernt das gewählte Element aus der Werkzeugleiste.</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Nach &amp;links</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links</translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the left.</source>
        <translation>Rückt das gewählte Element der Werkzeugleiste eine Stelle nach links.</translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation>Nach &amp;rechts</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts</translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the right.</source>
        <translation>Rückt das gewählte Element der Werkzeugleiste eine Stelle nach rechts.</translation>
    </message>
    <message>
        <source>Use &amp;Small Size</source>
        <translation>&amp;Kleine Größe</translation>
    </message>
    <message>
        <source>Use Small Size</source>
        <translation>Kleine Größe</translation>
    </message>
    <message>
        <source>Smaller pictures in the toolbar.</source>
        <translation>Kleinere Bilder in der Werkzeugleiste.</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>&amp;Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Puts the toolbar&apos;s default items back.</source>
        <translation>Stellt die Standardelemente der Werkzeugleiste wieder her.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Closes this sheet; the toolbar keeps its changes.</source>
        <translation>Schließt dieses Blatt; die Werkzeugleiste behält ihre Änderungen.</translation>
    </message>
</context>
<context>
    <name>dateTimeController</name>
    <message>
        <source>Constellation of %1</source>
        <extracomment>%1 is the zodiac sign</extracomment>
        <translation>Sternbild %1</translation>
    </message>
</context>
<context>
    <name>dateTimePane</name>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Zeit</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>Sunrise and sunset</source>
        <translation>Sonnenaufgang und -untergang</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Zodiac</source>
        <translation>Tierkreis</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Mond</translation>
    </message>
</context>
<context>
    <name>eventPicker</name>
    <message>
        <source>IC time</source>
        <translation>IC-Zeit</translation>
    </message>
    <message>
        <source>Lunar day</source>
        <translation>Mondtag</translation>
    </message>
    <message>
        <source>write the IC time as HH:MM</source>
        <translation>die IC-Zeit als HH:MM schreiben</translation>
    </message>
    <message>
        <source>hour %1 is not an hour of the day (0 to 23)</source>
        <extracomment>%1 is the hour typed</extracomment>
        <translation>Stunde %1 ist keine Stunde des Tages (0 bis 23)</translation>
    </message>
    <message>
        <source>minute %1 is not a minute (0 to 59)</source>
        <extracomment>%1 is the minute typed</extracomment>
        <translation>Minute %1 ist keine Minute (0 bis 59)</translation>
    </message>
</context>
<context>
    <name>loadPane</name>
    <message>
        <source>Loading pane</source>
        <translation>Bereich wird geladen</translation>
    </message>
    <message>
        <source>The chosen pane&apos;s picture</source>
        <translation>Das Bild des gewählten Bereichs</translation>
    </message>
</context>
<context>
    <name>mainWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
</context>
<context>
    <name>mainWindowController</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Werkzeugleiste anpassen…</translation>
    </message>
    <message>
        <source>Use Small Size</source>
        <translation>Kleine Größe</translation>
    </message>
    <message>
        <source>More Items</source>
        <extracomment>the accessible name of the button that shows the toolbar items a narrow window has no room for</extracomment>
        <translation>Weitere Elemente</translation>
    </message>
    <message>
        <source>Panes</source>
        <extracomment>the toolbar&apos;s accessible name: its items choose the pane the window shows</extracomment>
        <translation>Bereiche</translation>
    </message>
</context>
<context>
    <name>panePicture</name>
    <message>
        <source>%1 moon, day %2</source>
        <extracomment>%1 is the lunar phase, such as Waxing Gibbous; %2 the day of the lunar cycle</extracomment>
        <translation>Mond %1, Tag %2</translation>
    </message>
    <message>
        <source>%1, day %2</source>
        <extracomment>%1 is a phase that names the moon itself, such as Full Moon; %2 the day of the lunar cycle</extracomment>
        <translation>%1, Tag %2</translation>
    </message>
</context>
<context>
    <name>preferencesController</name>
    <message>
        <source>Sound file…</source>
        <translation>Tondatei…</translation>
    </message>
    <message>
        <source>Sound file: %1</source>
        <extracomment>%1 is the sound file&apos;s name</extracomment>
        <translation>Tondatei: %1</translation>
    </message>
    <message>
        <source>Choose a Sound</source>
        <translation>Ton wählen</translation>
    </message>
    <message>
        <source>Sounds (*.oga *.ogg *.wav);;All files (*)</source>
        <extracomment>the file dialog&apos;s filters: keep the patterns in brackets</extracomment>
        <translation>Töne (*.oga *.ogg *.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Sound preview</source>
        <extracomment>the name the desktop&apos;s sound mixer shows while a sound is tried</extracomment>
        <translation>Tonprobe</translation>
    </message>
</context>
<context>
    <name>preferencesWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show the Tindral Menu in the menu bar</source>
        <translation>Das Tindral-Menü in der Menüleiste zeigen</translation>
    </message>
    <message>
        <source>Tell me when a timer ends, with a desktop notification</source>
        <translation>Das Ende eines Timers mit einer Desktop-Benachrichtigung melden</translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation>Titel auf Timer-Fenstern zeigen</translation>
    </message>
    <message>
        <source>Update the clocks every:</source>
        <translation>Uhren aktualisieren alle:</translation>
    </message>
    <message>
        <source>Update the clocks every</source>
        <translation>Uhren aktualisieren alle</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 Sekunden</translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation>5 Sekunden</translation>
    </message>
    <message>
        <source>15 seconds</source>
        <translation>15 Sekunden</translation>
    </message>
    <message>
        <source>IC seconds offset:</source>
        <translation>IC-Sekunden-Versatz:</translation>
    </message>
    <message>
        <source>IC seconds offset</source>
        <translation>IC-Sekunden-Versatz</translation>
    </message>
    <message>
        <source>Whole seconds added to the IC clock, such as -30 or 12</source>
        <translation>Ganze Sekunden, die zur IC-Uhr addiert werden, etwa -30 oder 12</translation>
    </message>
    <message>
        <source>Sounds and full-screen games</source>
        <translation>Töne und Vollbildspiele</translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end:</source>
        <translation>Ton am Ende eines Timers:</translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end</source>
        <translation>Ton am Ende eines Timers</translation>
    </message>
    <message>
        <source>Alarm clock</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Sound file…</source>
        <translation>Tondatei…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Keep ringing until I stop it</source>
        <translation>Klingeln, bis ich es stoppe</translation>
    </message>
    <message>
        <source>Show a timer&apos;s end over full-screen windows</source>
        <translation>Ende eines Timers über Vollbildfenstern zeigen</translation>
    </message>
    <message>
        <source>Sound at an alert:</source>
        <translation>Ton bei einer Erinnerung:</translation>
    </message>
    <message>
        <source>Sound at an alert</source>
        <translation>Ton bei einer Erinnerung</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Show alerts over full-screen windows</source>
        <translation>Erinnerungen über Vollbildfenstern zeigen</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Last Check: Version Unknown</source>
        <translation>Letzte Prüfung: Version unbekannt</translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation>Datum unbekannt</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>the desktop&apos;s</source>
        <translation>die des Desktops</translation>
    </message>
    <message>
        <source>The new language is spoken from the next start of Tindral and its menu.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Start von Tindral und seinem Menü.</translation>
    </message>
</context>
<context>
    <name>timerAlertPane</name>
    <message>
        <source>Timers/Alerts</source>
        <translation>Timer/Erinnerungen</translation>
    </message>
    <message>
        <source>Timers and alerts</source>
        <translation>Timer und Erinnerungen</translation>
    </message>
    <message>
        <source>Control+Tab shows the next page, Control+Shift+Tab the one before</source>
        <translation>Strg+Tab zeigt die nächste Seite, Strg+Umschalt+Tab die vorige</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>One row per timer. Delete or Backspace removes the selected timer.</source>
        <translation>Eine Zeile je Timer. Entf oder Rücktaste entfernt den gewählten Timer.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Untitled Timer</source>
        <translation>Timer ohne Titel</translation>
    </message>
    <message>
        <source>Return adds a timer, or changes the selected one</source>
        <translation>Eingabe fügt einen Timer hinzu oder ändert den gewählten</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Step the duration</source>
        <translation>Dauer schrittweise ändern</translation>
    </message>
    <message>
        <source>Up and Down change the selected part of the duration by one</source>
        <translation>Auf und Ab ändern den gewählten Teil der Dauer um eins</translation>
    </message>
    <message>
        <source>One hour, minute or second more or less, by the part selected in the duration</source>
        <translation>Eine Stunde, Minute oder Sekunde mehr oder weniger, je nach gewähltem Teil der Dauer</translation>
    </message>
    <message>
        <source>How long the in-game duration lasts in real time</source>
        <translation>Wie lange die Dauer im Spiel in Echtzeit währt</translation>
    </message>
    <message>
        <source>Until:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Until an event</source>
        <translation>Bis zu einem Ereignis</translation>
    </message>
    <message>
        <source>No event keeps the duration; an event makes it the time until the event&apos;s next moment, taken at Add or Change</source>
        <translation>„Kein Ereignis“ behält die Dauer; ein Ereignis macht sie zur Zeit bis zu seinem nächsten Moment, genommen bei „Hinzufügen“ oder „Ändern“</translation>
    </message>
    <message>
        <source>Count down until the next moment of an in-game event instead</source>
        <translation>Stattdessen bis zum nächsten Moment eines Ereignisses im Spiel herunterzählen</translation>
    </message>
    <message>
        <source>Until IC time</source>
        <translation>Bis IC-Zeit</translation>
    </message>
    <message>
        <source>The IC time of day, HH:MM</source>
        <translation>Die IC-Uhrzeit, HH:MM</translation>
    </message>
    <message>
        <source>Until lunar day</source>
        <translation>Bis Mondtag</translation>
    </message>
    <message>
        <source>The lunar day, 1 to 28</source>
        <translation>Der Mondtag, 1 bis 28</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Window colour</source>
        <translation>Fensterfarbe</translation>
    </message>
    <message>
        <source>The colour of the timer&apos;s window</source>
        <translation>Die Farbe des Timer-Fensters</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Window opacity</source>
        <translation>Deckkraft des Fensters</translation>
    </message>
    <message>
        <source>From invisible (0.0) to opaque (1.0)</source>
        <translation>Von unsichtbar (0.0) bis deckend (1.0)</translation>
    </message>
    <message>
        <source>Time kind</source>
        <translation>Art der Zeit</translation>
    </message>
    <message>
        <source>In-game time (IC)</source>
        <translation>Spielzeit (IC)</translation>
    </message>
    <message>
        <source>In-game (IC) time: the countdown runs 45/11 times as fast as real time</source>
        <translation>Spielzeit (IC): Der Countdown läuft 45/11-mal so schnell wie die Echtzeit</translation>
    </message>
    <message>
        <source>Real time (OOC)</source>
        <translation>Echtzeit (OOC)</translation>
    </message>
    <message>
        <source>Real (OOC) time: the countdown runs as your computer&apos;s clock does</source>
        <translation>Echtzeit (OOC): Der Countdown läuft wie die Uhr des Computers</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>At its end the timer is announced and starts again at once</source>
        <translation>An seinem Ende wird der Timer gemeldet und startet sofort neu</translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation>Titel auf Timer-Fenstern zeigen</translation>
    </message>
    <message>
        <source>Every timer window shows its title above its time; a setting of its own, not of one timer</source>
        <translation>Jedes Timer-Fenster zeigt seinen Titel über der Zeit; eine eigene Einstellung, nicht die eines Timers</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stops the selected timer where it stands, or lets a paused one count on</source>
        <translation>Hält den gewählten Timer an, oder lässt einen pausierten weiterlaufen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Starts the selected timer again from its whole duration</source>
        <translation>Startet den gewählten Timer neu mit seiner ganzen Dauer</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Erinnerungen</translation>
    </message>
</context>
<context>
    <name>timerController</name>
    <message>
        <source>Timer Window Colour</source>
        <translation>Farbe des Timer-Fensters</translation>
    </message>
    <message>
        <source>%1, opacity %2</source>
        <extracomment>%1 is the colour as #rrggbb, %2 the opacity from 0.00 to 1.00</extracomment>
        <translation>%1, Deckkraft %2</translation>
    </message>
    <message>
        <source>No more timers</source>
        <translation>Keine weiteren Timer</translation>
    </message>
    <message>
        <source>%1. Delete one to add another.</source>
        <extracomment>%1 is why the list takes no more, such as: The list holds 100 timers</extracomment>
        <translation>%1. Entferne einen, um einen neuen hinzuzufügen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Timer list reloaded: it was changed outside this window.</source>
        <translation>Timer-Liste neu geladen: Sie wurde außerhalb dieses Fensters geändert.</translation>
    </message>
    <message>
        <source>Timer not added: %1.</source>
        <extracomment>%1 is why, such as: the duration is 0</extracomment>
        <translation>Timer nicht hinzugefügt: %1.</translation>
    </message>
    <message>
        <source>Timer not changed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Timer nicht geändert: %1.</translation>
    </message>
    <message>
        <source>Timer not deleted: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Timer nicht entfernt: %1.</translation>
    </message>
    <message>
        <source>Timer not paused: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Timer nicht pausiert: %1.</translation>
    </message>
    <message>
        <source>Timer not resumed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Timer nicht fortgesetzt: %1.</translation>
    </message>
    <message>
        <source>Timer not restarted: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Timer nicht neu gestartet: %1.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>= %1 s real</source>
        <extracomment>beside an IC duration: its real length in seconds, %1 such as 14.7</extracomment>
        <translation>= %1 s echt</translation>
    </message>
    <message>
        <source>= %1 real</source>
        <extracomment>beside an IC duration: its real length, %1 such as 0:03:40</extracomment>
        <translation>= %1 echt</translation>
    </message>
    <message>
        <source>Real length</source>
        <extracomment>the accessible name of the real length beside the duration while it is empty</extracomment>
        <translation>Echte Dauer</translation>
    </message>
    <message>
        <source>No event</source>
        <extracomment>the first choice of Until: count the duration as set, not until an event</extracomment>
        <translation>Kein Ereignis</translation>
    </message>
</context>
<context>
    <name>timerField</name>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>%1, %2 selected</source>
        <extracomment>%1 is the duration, such as 0:05:00; %2 the part selected: hours, minutes, seconds or nothing</extracomment>
        <translation>%1, %2 gewählt</translation>
    </message>
    <message>
        <source>Click hours, minutes or seconds, or move with Tab and the arrow keys; type digits, or step with Up and Down</source>
        <translation>Stunden, Minuten oder Sekunden anklicken oder mit Tab und den Pfeiltasten wechseln; Ziffern tippen oder mit Auf und Ab ändern</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>nothing</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>nichts</translation>
    </message>
</context>
<context>
    <name>timerTableModel</name>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused at %1</source>
        <extracomment>%1 is the time left on the paused timer, such as 0:04:30</extracomment>
        <translation>Pausiert bei %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Unlesbar</translation>
    </message>
    <message>
        <source>%1, repeats (round %2)</source>
        <extracomment>%1 is the timer&apos;s state (Running, Paused at …), %2 the number of the round it is in</extracomment>
        <translation>%1, wiederholt (Runde %2)</translation>
    </message>
</context>
<context>
    <name>updateController</name>
    <message>
        <source>Tindral is up-to-date!</source>
        <translation>Tindral ist aktuell!</translation>
    </message>
    <message>
        <source>Come back again soon +)</source>
        <translation>Schau bald wieder vorbei +)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is a new version of Tindral out!</source>
        <translation>Es gibt eine neue Version von Tindral!</translation>
    </message>
    <message>
        <source>Your version: %1
New version: %2

%3</source>
        <extracomment>%1 is the running version, %2 the new one, %3 the details the server sends</extracomment>
        <translation>Deine Version: %1
Neue Version: %2

%3</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>the button that opens the download page of a new version</extracomment>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>the button that closes the news of a new version</extracomment>
        <translation>Später</translation>
    </message>
    <message>
        <source>Tindral was upto date for version %1</source>
        <extracomment>kept as the outcome of the last check and shown after Last Check:; %1 is a version such as 2.1</extracomment>
        <translation>Tindral war aktuell mit Version %1</translation>
    </message>
    <message>
        <source>Tindral was updated to version %1</source>
        <extracomment>kept as the outcome of the last check; %1 is a version</extracomment>
        <translation>Tindral wurde auf Version %1 aktualisiert</translation>
    </message>
    <message>
        <source>New version %1 was avaliable</source>
        <extracomment>kept as the outcome of the last check; %1 is a version</extracomment>
        <translation>Neue Version %1 war verfügbar</translation>
    </message>
    <message>
        <source>Last Check: %1</source>
        <extracomment>%1 is the outcome of the last check, such as: Tindral was upto date for version 2.1</extracomment>
        <translation>Letzte Prüfung: %1</translation>
    </message>
    <message>
        <source>Last Check: Version Unknown</source>
        <translation>Letzte Prüfung: Version unbekannt</translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation>Datum unbekannt</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Updates…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Tindral could not check for updates</source>
        <translation>Tindral konnte nicht nach Updates suchen</translation>
    </message>
    <message>
        <source>Check failed. %1</source>
        <extracomment>kept as the outcome of the last check; %1 is why</extracomment>
        <translation>Prüfung fehlgeschlagen. %1</translation>
    </message>
    <message>
        <source>No update server is set for this build</source>
        <translation>Für diesen Build ist kein Update-Server eingestellt</translation>
    </message>
    <message>
        <source>The update server address “%1” is not a web address.</source>
        <extracomment>%1 is the address set</extracomment>
        <translation>Die Adresse des Update-Servers „%1“ ist keine Webadresse.</translation>
    </message>
    <message>
        <source>The update server at %1 could not be reached (%2).</source>
        <extracomment>%1 is the server&apos;s address, %2 the network&apos;s error</extracomment>
        <translation>Der Update-Server unter %1 war nicht erreichbar (%2).</translation>
    </message>
    <message>
        <source>The update server answered “%1 %2” instead of sending the version file.</source>
        <extracomment>%1 is the HTTP status number, %2 its words, such as: 404 Not Found</extracomment>
        <translation>Der Update-Server antwortete „%1 %2“, statt die Versionsdatei zu senden.</translation>
    </message>
    <message>
        <source>The update server sent Tindral on to an address it does not follow (%1).</source>
        <extracomment>%1 is the network&apos;s error</extracomment>
        <translation>Der Update-Server leitete Tindral an eine Adresse weiter, der es nicht folgt (%1).</translation>
    </message>
    <message>
        <source>The version file could not be fetched (%1).</source>
        <extracomment>%1 is the network&apos;s error</extracomment>
        <translation>Die Versionsdatei konnte nicht geladen werden (%1).</translation>
    </message>
    <message>
        <source>The update server did not answer within %1 seconds.</source>
        <extracomment>%1 is a number of seconds, such as 20</extracomment>
        <translation>Der Update-Server antwortete nicht innerhalb von %1 Sekunden.</translation>
    </message>
    <message>
        <source>The update server sent more than %1 KiB, too much for a version file.</source>
        <extracomment>%1 is a number of KiB</extracomment>
        <translation>Der Update-Server sandte mehr als %1 KiB, zu viel für eine Versionsdatei.</translation>
    </message>
    <message>
        <source>The version file is not a property list that Tindral can read.</source>
        <translation>Die Versionsdatei ist keine Eigenschaftsliste, die Tindral lesen kann.</translation>
    </message>
    <message>
        <source>The version file holds %1 instead of a dictionary.</source>
        <extracomment>%1 is what the file holds, such as: a list</extracomment>
        <translation>Die Versionsdatei enthält %1 statt eines Wörterbuchs.</translation>
    </message>
    <message>
        <source>The version file names no version.</source>
        <translation>Die Versionsdatei nennt keine Version.</translation>
    </message>
    <message>
        <source>The version file&apos;s “version” entry is %1, not a string.</source>
        <extracomment>%1 is what the entry is, such as: a number</extracomment>
        <translation>Der Eintrag „version“ der Versionsdatei ist %1, kein Text.</translation>
    </message>
    <message>
        <source>The version file gives no download address.</source>
        <translation>Die Versionsdatei nennt keine Download-Adresse.</translation>
    </message>
    <message>
        <source>The download address “%1” is not a web address, so Tindral cannot open it.</source>
        <extracomment>%1 is the address</extracomment>
        <translation>Die Download-Adresse „%1“ ist keine Webadresse, Tindral kann sie nicht öffnen.</translation>
    </message>
    <message>
        <source>Tindral could not open the download page</source>
        <translation>Tindral konnte die Download-Seite nicht öffnen</translation>
    </message>
    <message>
        <source>Open %1 in your web browser to download version %2.</source>
        <extracomment>%1 is the download address, %2 the new version</extracomment>
        <translation>%1 im Webbrowser öffnen, um Version %2 herunterzuladen.</translation>
    </message>
</context>
</TS>
