<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>alertCommand</name>
    <message>
        <source>Usage: tindral-clock alert list [--json] [--at SECONDS] [CLOCK OPTION...]
       tindral-clock alert add EVENT [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
       tindral-clock alert change --row N [EVENT] [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
       tindral-clock alert remove --row N

The alerts at in-game events that the companion tells as desktop notifications, kept in the settings file&apos;s
&quot;{arrayKey}&quot; and edited as Tindral&apos;s Alerts page edits them, whether or not Tindral or the companion runs.
Every change is announced ({changedNote}), so that running programs follow it at once.

  list                  each alert with its row (from 0), its event, lead, once or every time, on or off,
                        the real moment it is next told and its note; an entry that cannot be read, and why
  add EVENT             appends an alert (at most {maxAlerts} alerts)
  change --row N        changes the alert at row N; what is not given stays as it is (an entry that cannot
                        be read needs an EVENT, and takes the defaults below for the rest)
  remove --row N        removes the alert at row N

EVENT: {events}
       (ic-time: an IC time of day, 00:00 to 23:59; lunar-day: 1 to 28)

  --lead MINUTES        real minutes before the event, 0 to {maxLead} (default: {defaultLead})
  --once, --every       told once and then turned off, or every time the event comes (default: every time)
  --on, --off           off keeps the alert without telling it (default: on)
  --note TEXT           the alert&apos;s own words, shown under the event, at most {maxNote} characters
                        (default: none)
  --json                (list) a list of objects for scripts: &quot;row&quot;, &quot;event&quot;, &quot;title&quot;, &quot;lead&quot;, &quot;repeats&quot;,
                        &quot;enabled&quot;, &quot;note&quot;, &quot;willBeTold&quot; (the companion tells it: on, readable and among
                        the first {maxAlerts}), &quot;lastTold&quot; (the event of the last occurrence the companion
                        told, OOC seconds), &quot;next&quot; (OOC seconds), &quot;nextText&quot; and &quot;problem&quot;; and &quot;told&quot;, the
                        former name of &quot;willBeTold&quot;, kept in this release only

The clock options of list, for its &quot;next&quot; moments:
</source>
        <translation>Aufruf: tindral-clock alert list [--json] [--at SECONDS] [CLOCK OPTION...]
        tindral-clock alert add EVENT [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
        tindral-clock alert change --row N [EVENT] [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
        tindral-clock alert remove --row N

Die Erinnerungen an Ereignisse im Spiel, die der Begleiter als Desktop-Benachrichtigungen meldet, gespeichert
in &quot;{arrayKey}&quot; der Einstellungsdatei und bearbeitet, wie Tindrals Seite Erinnerungen sie bearbeitet, ob
Tindral oder der Begleiter läuft oder nicht. Jede Änderung wird angekündigt ({changedNote}), sodass laufende
Programme sofort folgen.

  list                  jede Erinnerung mit ihrer Zeile (ab 0), ihrem Ereignis, Vorlauf, einmal oder jedes
                        Mal, an oder aus, dem echten Zeitpunkt, zu dem sie als Nächstes meldet, und ihrer
                        Notiz; ein Eintrag, der nicht lesbar ist, und warum
  add EVENT             hängt eine Erinnerung an (höchstens {maxAlerts} Erinnerungen)
  change --row N        ändert die Erinnerung in Zeile N; was nicht angegeben ist, bleibt (ein Eintrag, der
                        nicht lesbar ist, braucht ein EVENT und nimmt für den Rest die Vorgaben unten)
  remove --row N        entfernt die Erinnerung in Zeile N

EVENT: {events}
       (ic-time: eine IC-Uhrzeit, 00:00 bis 23:59; lunar-day: 1 bis 28)

  --lead MINUTES        echte Minuten vor dem Ereignis, 0 bis {maxLead} (Vorgabe: {defaultLead})
  --once, --every       einmal melden und dann ausschalten, oder jedes Mal, wenn das Ereignis kommt
                        (Vorgabe: jedes Mal)
  --on, --off           aus behält die Erinnerung, ohne sie zu melden (Vorgabe: an)
  --note TEXT           die eigenen Worte der Erinnerung, unter dem Ereignis gezeigt, höchstens {maxNote}
                        Zeichen (Vorgabe: keine)
  --json                (list) eine Liste von Objekten für Skripte: &quot;row&quot;, &quot;event&quot;, &quot;title&quot;, &quot;lead&quot;,
                        &quot;repeats&quot;, &quot;enabled&quot;, &quot;note&quot;, &quot;willBeTold&quot; (der Begleiter meldet sie: an, lesbar
                        und unter den ersten {maxAlerts}), &quot;lastTold&quot; (das Ereignis des letzten Vorkommens,
                        das der Begleiter gemeldet hat, OOC-Sekunden), &quot;next&quot; (OOC-Sekunden), &quot;nextText&quot;
                        und &quot;problem&quot;; dazu &quot;told&quot;, der frühere Name von &quot;willBeTold&quot;, nur in dieser
                        Version noch da

Die Uhr-Optionen von list, für seine &quot;next&quot;-Zeitpunkte:
</translation>
    </message>
    <message>
        <source>the list holds %1 alerts, the most the menu bar companion keeps; remove one to add another</source>
        <translation>die Liste hat %1 Erinnerungen, mehr behält der Begleiter in der Menüleiste nicht; entferne eine, um eine neue hinzuzufügen</translation>
    </message>
    <message>
        <source>there is no alert at row %1 (the list holds %2)</source>
        <translation>in Zeile %1 steht keine Erinnerung (die Liste hat %2)</translation>
    </message>
    <message>
        <source>the entry at row %1 cannot be read (%2): give an EVENT to replace it</source>
        <translation>der Eintrag in Zeile %1 ist nicht lesbar (%2): gib ein EVENT an, das ihn ersetzt</translation>
    </message>
    <message>
        <source>nothing to change: give an EVENT or an option (see --help)</source>
        <translation>nichts zu ändern: gib ein EVENT oder eine Option an (siehe --help)</translation>
    </message>
    <message>
        <source>the alert at row %1 was changed by another program meanwhile; nothing was stored, look at the list again</source>
        <translation>die Erinnerung in Zeile %1 wurde inzwischen von einem anderen Programm geändert; nichts gespeichert, sieh dir die Liste noch einmal an</translation>
    </message>
    <message>
        <source>the settings file could not be written; nothing was stored</source>
        <translation>die Einstellungsdatei ließ sich nicht schreiben; nichts gespeichert</translation>
    </message>
    <message>
        <source>No alerts.</source>
        <translation>Keine Erinnerungen.</translation>
    </message>
    <message>
        <source>%1 does not apply to alert %2</source>
        <translation>%1 gilt nicht für alert %2</translation>
    </message>
    <message>
        <source>--row: &apos;%1&apos; is not a row of the alert list (0, 1, 2 ...)</source>
        <translation>--row: &apos;%1&apos; ist keine Zeile der Erinnerungsliste (0, 1, 2 …)</translation>
    </message>
    <message>
        <source>--lead: &apos;%1&apos; is not a whole number of minutes from 0 to %2</source>
        <translation>--lead: &apos;%1&apos; ist keine ganze Zahl von Minuten von 0 bis %2</translation>
    </message>
    <message>
        <source>only one of --once and --every can be given</source>
        <translation>nur eines von --once und --every ist möglich</translation>
    </message>
    <message>
        <source>only one of --on and --off can be given</source>
        <translation>nur eines von --on und --off ist möglich</translation>
    </message>
    <message>
        <source>the clock options apply to alert list only</source>
        <translation>die Uhr-Optionen gelten nur für alert list</translation>
    </message>
    <message>
        <source>add needs an EVENT, one of %1</source>
        <translation>add braucht ein EVENT, eines von %1</translation>
    </message>
    <message>
        <source>%1 needs --row N</source>
        <translation>%1 braucht --row N</translation>
    </message>
    <message>
        <source>name a command: list, add, change or remove (see --help)</source>
        <translation>nenne einen Befehl: list, add, change oder remove (siehe --help)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: list, add, change or remove (see --help)</source>
        <translation>unbekannter Befehl &apos;%1&apos;: list, add, change oder remove (siehe --help)</translation>
    </message>
    <message>
        <source>Row</source>
        <comment>column of the alert list: the alert&apos;s row</comment>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Lead</source>
        <comment>column of the alert list: minutes before the event</comment>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Repeats</source>
        <comment>column of the alert list: once or every time</comment>
        <translation>Wiederholt</translation>
    </message>
    <message>
        <source>On</source>
        <comment>column of the alert list: the alert is on or off</comment>
        <translation>An</translation>
    </message>
    <message>
        <source>Next alert</source>
        <translation>Nächste Erinnerung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Added alert %1.</source>
        <translation>Erinnerung %1 hinzugefügt.</translation>
    </message>
    <message>
        <source>Changed alert %1.</source>
        <translation>Erinnerung %1 geändert.</translation>
    </message>
    <message>
        <source>Removed alert %1.</source>
        <translation>Erinnerung %1 entfernt.</translation>
    </message>
</context>
<context>
    <name>clockCommand</name>
    <message>
        <source>Usage: tindral-clock [OPTION...]
       tindral-clock COMMAND [ARGUMENT...]

Kestmoor&apos;s in-character clock on the command line. Without an output option it prints the full report that
the companion&apos;s first menu line copies.

Output (one at most):
  --title               the status item&apos;s title: the IC clock text with the weekday when &quot;weekday&quot; is on
  --json                every field of the clock as one JSON object
  --waybar              one line of JSON for a status bar: &quot;text&quot; the title, &quot;tooltip&quot; the report&apos;s first
                        lines, &quot;class&quot; &quot;day&quot; or &quot;night&quot; by the IC sun
  (none)                the full report
  --follow              with --title, --json or --waybar: the output at start and again each time it
                        changes, a line each (--json on one line), until stopped; it takes a change of the
                        offset, the formats or the switches at once

Moment and settings (each defaults to the user&apos;s own settings):
  --at SECONDS          the OOC moment, seconds since 1970-01-01 00:00:00 UTC, fraction allowed (default: now)
  --offset N            the IC seconds offset, a whole number (default: &quot;{offsetKey}&quot; of the settings file)
  --time-format F       the time format, calendar-format tokens such as %H %M %S %p %1I (default:
                        {timeFormatKey}, or the locale&apos;s)
  --date-format F       the short date format (default: {shortDateFormatKey}, or the locale&apos;s)
  --am-pm AM,PM         the morning and afternoon designators; fewer than two means none
  --show LIST           the clock switches that are on, from: seconds, ampm, weekday (comma-separated; an
                        empty LIST turns all off; default: the desktop clock&apos;s switches)
  --help                this text
  --version             the version of tindral-clock

Options take their value as the next argument or after &apos;=&apos; (--at=1000000000).

Commands, for scripts and support; each comes first, before its own options, and answers --help with its
own usage:
</source>
        <translation>Aufruf: tindral-clock [OPTION...]
        tindral-clock COMMAND [ARGUMENT...]

Die In-Character-Uhr von Kestmoor auf der Kommandozeile. Ohne Ausgabe-Option gibt sie den ganzen Bericht aus,
den die erste Menüzeile des Begleiters kopiert.

Ausgabe (höchstens eine):
  --title               der Titel des Statussymbols: die IC-Uhrzeit, mit dem Wochentag, wenn &quot;weekday&quot; an ist
  --json                jedes Feld der Uhr als ein JSON-Objekt
  --waybar              eine JSON-Zeile für eine Statusleiste: &quot;text&quot; der Titel, &quot;tooltip&quot; die ersten Zeilen
                        des Berichts, &quot;class&quot; &quot;day&quot; oder &quot;night&quot; nach der IC-Sonne
  (keine)               der ganze Bericht
  --follow              mit --title, --json oder --waybar: die Ausgabe beim Start und bei jeder Änderung
                        wieder, je eine Zeile (--json in einer Zeile), bis zum Abbruch; eine Änderung des
                        Versatzes, der Formate oder der Schalter gilt sofort

Zeitpunkt und Einstellungen (jeweils sonst die eigenen Einstellungen):
  --at SECONDS          der OOC-Zeitpunkt, Sekunden seit 1970-01-01 00:00:00 UTC, mit Bruchteil
                        (Vorgabe: jetzt)
  --offset N            der IC-Sekundenversatz, eine ganze Zahl (Vorgabe: &quot;{offsetKey}&quot; der Einstellungsdatei)
  --time-format F       das Zeitformat, Kalenderformat-Zeichen wie %H %M %S %p %1I (Vorgabe:
                        {timeFormatKey}, sonst das des Gebietsschemas)
  --date-format F       das kurze Datumsformat (Vorgabe: {shortDateFormatKey}, sonst das des Gebietsschemas)
  --am-pm AM,PM         die Bezeichnungen für Vor- und Nachmittag; weniger als zwei heißt keine
  --show LIST           die Schalter der Uhr, die an sind, aus: seconds, ampm, weekday (durch Kommas
                        getrennt; eine leere LIST schaltet alle aus; Vorgabe: die Schalter der Desktop-Uhr)
  --help                dieser Text
  --version             die Version von tindral-clock

Optionen nehmen ihren Wert als nächstes Argument oder nach &apos;=&apos; (--at=1000000000).

Befehle, für Skripte und Support; jeder steht vorn, vor seinen eigenen Optionen, und beantwortet --help mit
seinem eigenen Aufruf:
</translation>
    </message>
    <message>
        <source>%1 is a command and comes first, its options after it: %2</source>
        <translation>%1 ist ein Befehl und steht vorn, seine Optionen dahinter: %2</translation>
    </message>
    <message>
        <source>%1: only one of --title, --json and --waybar can be given</source>
        <translation>%1: nur eines von --title, --json und --waybar ist möglich</translation>
    </message>
    <message>
        <source>--follow: the wall clock reads %1, so far out that the IC year does not fit in 32 bits</source>
        <translation>--follow: die Uhr des Rechners zeigt %1, so weit draußen, dass das IC-Jahr nicht in 32 Bit passt</translation>
    </message>
    <message>
        <source>--follow needs --title, --json or --waybar: the report is many lines</source>
        <translation>--follow braucht --title, --json oder --waybar: der Bericht hat viele Zeilen</translation>
    </message>
    <message>
        <source>--follow follows the clock from now and takes no --at</source>
        <translation>--follow folgt der Uhr ab jetzt und nimmt kein --at</translation>
    </message>
</context>
<context>
    <name>clockOptions</name>
    <message>
        <source>--show: unknown switch &apos;%1&apos; (choose from seconds, ampm, weekday)</source>
        <translation>--show: unbekannter Schalter &apos;%1&apos; (zur Wahl: seconds, ampm, weekday)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too large a number of seconds</source>
        <translation>%1: &apos;%2&apos; ist eine zu große Zahl von Sekunden</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too far below 0 for a number of seconds</source>
        <translation>%1: &apos;%2&apos; liegt für eine Zahl von Sekunden zu weit unter 0</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a number of seconds</source>
        <translation>%1: &apos;%2&apos; ist keine Zahl von Sekunden</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a finite number of seconds</source>
        <translation>%1: &apos;%2&apos; ist keine endliche Zahl von Sekunden</translation>
    </message>
    <message>
        <source>--at: %1 lies so far out that the IC year does not fit in 32 bits</source>
        <translation>--at: %1 liegt so weit draußen, dass das IC-Jahr nicht in 32 Bit passt</translation>
    </message>
    <message>
        <source>  --at SECONDS          the OOC moment, seconds since 1970-01-01 00:00:00 UTC, fraction allowed (default: now)
</source>
        <translation>  --at SECONDS          der OOC-Zeitpunkt, Sekunden seit 1970-01-01 00:00:00 UTC, mit Bruchteil
                        (Vorgabe: jetzt)
</translation>
    </message>
    <message>
        <source>  --offset N            the IC seconds offset, a whole number (default: &quot;%1&quot; of the settings file)
  --time-format F       the time format (default: %2, or the locale&apos;s)
  --date-format F       the short date format (default: %3, or the locale&apos;s)
  --am-pm AM,PM         the morning and afternoon designators; fewer than two means none
  --show LIST           the clock switches that are on, from: seconds, ampm, weekday
  --help                this text
</source>
        <translation>  --offset N            der IC-Sekundenversatz, eine ganze Zahl (Vorgabe: &quot;%1&quot; der Einstellungsdatei)
  --time-format F       das Zeitformat (Vorgabe: %2, sonst das des Gebietsschemas)
  --date-format F       das kurze Datumsformat (Vorgabe: %3, sonst das des Gebietsschemas)
  --am-pm AM,PM         die Bezeichnungen für Vor- und Nachmittag; weniger als zwei heißt keine
  --show LIST           die Schalter der Uhr, die an sind, aus: seconds, ampm, weekday
  --help                dieser Text
</translation>
    </message>
</context>
<context>
    <name>commandOptions</name>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>unbekannte Option &apos;%1&apos; (siehe --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see --help)</source>
        <translation>unerwartetes Argument &apos;%1&apos; (siehe --help)</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist doppelt angegeben</translation>
    </message>
</context>
<context>
    <name>commandValues</name>
    <message>
        <source>more text after the value</source>
        <translation>noch Text nach dem Wert</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 bei Zeichen %2</translation>
    </message>
    <message>
        <source>%1 at the end</source>
        <translation>%1 am Ende</translation>
    </message>
    <message>
        <source>nesting deeper than %1 levels</source>
        <translation>tiefer verschachtelt als %1 Ebenen</translation>
    </message>
    <message>
        <source>a value expected</source>
        <translation>ein Wert erwartet</translation>
    </message>
    <message>
        <source>null, which cannot be sent or stored,</source>
        <translation>null, das sich weder senden noch speichern lässt,</translation>
    </message>
    <message>
        <source>a key in double quotes expected</source>
        <translation>ein Schlüssel in doppelten Anführungszeichen erwartet</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; given twice</source>
        <translation>der Schlüssel &quot;%1&quot; doppelt</translation>
    </message>
    <message>
        <source>&apos;:&apos; expected</source>
        <translation>&apos;:&apos; erwartet</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;}&apos; expected</source>
        <translation>&apos;,&apos; oder &apos;}&apos; erwartet</translation>
    </message>
    <message>
        <source>data (a {&quot;%1&quot;: ...} ending here) that is not a base64 string</source>
        <translation>Daten (ein {&quot;%1&quot;: ...}, das hier endet), die kein base64-Text sind</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;]&apos; expected</source>
        <translation>&apos;,&apos; oder &apos;]&apos; erwartet</translation>
    </message>
    <message>
        <source>a closing &apos;&quot;&apos; expected</source>
        <translation>ein schließendes &apos;&quot;&apos; erwartet</translation>
    </message>
    <message>
        <source>a control character inside a string</source>
        <translation>ein Steuerzeichen in einem Text</translation>
    </message>
    <message>
        <source>an unknown escape</source>
        <translation>eine unbekannte Escape-Folge</translation>
    </message>
    <message>
        <source>four hexadecimal digits expected</source>
        <translation>vier Hexadezimalziffern erwartet</translation>
    </message>
    <message>
        <source>half a surrogate pair</source>
        <translation>ein halbes Surrogatpaar</translation>
    </message>
    <message>
        <source>the second half of a surrogate pair expected</source>
        <translation>die zweite Hälfte eines Surrogatpaars erwartet</translation>
    </message>
    <message>
        <source>a number expected</source>
        <translation>eine Zahl erwartet</translation>
    </message>
    <message>
        <source>a number too large</source>
        <translation>eine zu große Zahl</translation>
    </message>
</context>
<context>
    <name>convertCommand</name>
    <message>
        <source>%1: only one of --to-ic, --to-ooc, --duration-to-ic and --duration-to-ooc can be given</source>
        <translation>%1: nur eines von --to-ic, --to-ooc, --duration-to-ic und --duration-to-ooc ist möglich</translation>
    </message>
    <message>
        <source>convert needs one of --to-ic, --to-ooc, --duration-to-ic and --duration-to-ooc</source>
        <translation>convert braucht eines von --to-ic, --to-ooc, --duration-to-ic und --duration-to-ooc</translation>
    </message>
    <message>
        <source>%1: the IC hour %2 is past 23</source>
        <translation>%1: die IC-Stunde %2 liegt über 23</translation>
    </message>
    <message>
        <source>%1: the hour %2 is past 23</source>
        <translation>%1: die Stunde %2 liegt über 23</translation>
    </message>
    <message>
        <source>%1: the IC minute %2 is past 59</source>
        <translation>%1: die IC-Minute %2 liegt über 59</translation>
    </message>
    <message>
        <source>%1: the minute %2 is past 59</source>
        <translation>%1: die Minute %2 liegt über 59</translation>
    </message>
    <message>
        <source>%1: the IC second %2 is past 59</source>
        <translation>%1: die IC-Sekunde %2 liegt über 59</translation>
    </message>
    <message>
        <source>%1: the second %2 is past 59</source>
        <translation>%1: die Sekunde %2 liegt über 59</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a real date and time as YYYY-MM-DD HH:MM[:SS], with a zone such as +02:00 or Z if not local</source>
        <translation>%1: &apos;%2&apos; ist kein echtes Datum mit Uhrzeit als YYYY-MM-DD HH:MM[:SS], mit einer Zone wie +02:00 oder Z, wenn nicht lokal</translation>
    </message>
    <message>
        <source>%1: there is no date %2-%3-%4</source>
        <translation>%1: es gibt kein Datum %2-%3-%4</translation>
    </message>
    <message>
        <source>%1: the zone %2%3:%4 is not an offset from UTC</source>
        <translation>%1: die Zone %2%3:%4 ist kein Abstand zu UTC</translation>
    </message>
    <message>
        <source>%1: %2 does not exist in the local time zone (a clock change skips it)</source>
        <translation>%1: %2 gibt es in der lokalen Zeitzone nicht (eine Zeitumstellung überspringt es)</translation>
    </message>
    <message>
        <source>%1: %2 happens twice in the local time zone (the clock goes back); add its zone, %3</source>
        <translation>%1: %2 gibt es in der lokalen Zeitzone zweimal (die Uhr wird zurückgestellt); gib die Zone an, %3</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not an IC moment as YEAR DAY HH:MM[:SS] (day of the year 1 to 360)</source>
        <translation>%1: &apos;%2&apos; ist kein IC-Zeitpunkt als YEAR DAY HH:MM[:SS] (Tag des Jahres 1 bis 360)</translation>
    </message>
    <message>
        <source>%1: the IC year %2 is before year 0</source>
        <translation>%1: das IC-Jahr %2 liegt vor dem Jahr 0</translation>
    </message>
    <message>
        <source>%1: the IC year %2 is past %3</source>
        <translation>%1: das IC-Jahr %2 liegt über %3</translation>
    </message>
    <message>
        <source>%1: the day of the year %2 is outside 1 to 360</source>
        <translation>%1: der Tag des Jahres %2 liegt nicht zwischen 1 und 360</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is a span below 0 seconds</source>
        <translation>%1: &apos;%2&apos; ist eine Dauer unter 0 Sekunden</translation>
    </message>
    <message>
        <source>%1: %2 lies before IC year 0</source>
        <translation>%1: %2 liegt vor dem IC-Jahr 0</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too long to convert</source>
        <translation>%1: &apos;%2&apos; ist zu lang zum Umrechnen</translation>
    </message>
    <message>
        <source>Usage: %1

Real (OOC) and in-game (IC) moments and spans of time, one into the other.

  --to-ic &apos;YYYY-MM-DD HH:MM[:SS[.fff]]&apos;
                        a real moment in local time, or with a zone (Z, +02:00, -0500), to the IC weekday,
                        date and time
  --to-ooc &apos;YEAR DAY HH:MM[:SS[.fff]]&apos;
                        IC year (0 on), day of the year (1 to 360; day 360 ends the year) and IC time to the
                        real moment, in the short date and time formats with the whole year and
                        the seconds
  --duration-to-ic SECONDS
                        a span of real seconds as IC seconds (45 for every 11), to the millisecond
  --duration-to-ooc SECONDS
                        a span of IC seconds as real seconds, to the millisecond
  --json                the answer as a JSON object; doubles with 17 significant digits, every digit kept
</source>
        <translation>Aufruf: %1

Echte (OOC) und Spielzeit-(IC-)Zeitpunkte und -Dauern, die einen in die anderen umgerechnet.

  --to-ic &apos;YYYY-MM-DD HH:MM[:SS[.fff]]&apos;
                        ein echter Zeitpunkt in Ortszeit oder mit Zone (Z, +02:00, -0500), in IC-Wochentag,
                        -Datum und -Uhrzeit
  --to-ooc &apos;YEAR DAY HH:MM[:SS[.fff]]&apos;
                        IC-Jahr (ab 0), Tag des Jahres (1 bis 360; Tag 360 beendet das Jahr) und IC-Uhrzeit
                        in den echten Zeitpunkt, im kurzen Datums- und Zeitformat mit ganzem Jahr und
                        Sekunden
  --duration-to-ic SECONDS
                        eine Dauer in echten Sekunden als IC-Sekunden (45 auf je 11), auf die Millisekunde
  --duration-to-ooc SECONDS
                        eine Dauer in IC-Sekunden als echte Sekunden, auf die Millisekunde
  --json                die Antwort als JSON-Objekt; Gleitkommazahlen mit 17 gültigen Stellen, jede Stelle
                        erhalten
</translation>
    </message>
</context>
<context>
    <name>nextCommand</name>
    <message>
        <source>--count: &apos;%1&apos; is not a whole number from 1 to %2</source>
        <translation>--count: &apos;%1&apos; ist keine ganze Zahl von 1 bis %2</translation>
    </message>
    <message>
        <source>next needs an EVENT, one of %1</source>
        <translation>next braucht ein EVENT, eines von %1</translation>
    </message>
    <message>
        <source>--at: %1 lies before IC year 0</source>
        <translation>--at: %1 liegt vor dem IC-Jahr 0</translation>
    </message>
    <message>
        <source>Usage: %1

The next real moments of an in-game event strictly after the moment, one a line in the short date and
time formats, as the alerts see them.

EVENT: %2
       (ic-time: an IC time of day, 00:00 to 23:59; lunar-day: 1 to 28)

  --count N             how many moments, 1 to %3 (default: 1)
  --json                a list of {&quot;at&quot;: OOC seconds, &quot;ic&quot;: the IC clock text}
</source>
        <translation>Aufruf: %1

Die nächsten echten Zeitpunkte eines Ereignisses im Spiel, echt nach dem Zeitpunkt, einer je Zeile im kurzen
Datums- und Zeitformat, so wie die Erinnerungen sie sehen.

EVENT: %2
       (ic-time: eine IC-Uhrzeit, 00:00 bis 23:59; lunar-day: 1 bis 28)

  --count N             wie viele Zeitpunkte, 1 bis %3 (Vorgabe: 1)
  --json                eine Liste von {&quot;at&quot;: OOC-Sekunden, &quot;ic&quot;: die IC-Uhrzeit}
</translation>
    </message>
</context>
<context>
    <name>notificationCommands</name>
    <message>
        <source>Usage: {usage}

Posts the notification NAME on the session bus, as Tindral and its companion post them to each other, to
every program of this user that listens for it.

  KEY=VALUE             VALUE typed by its look: a whole number, a decimal number, true or false, or a string
  KEY:=JSON             a JSON value; data is written {&quot;$base64&quot;: &quot;...&quot;}
  :=JSON-OBJECT         a whole dictionary as the user info (TNDAddTimer&apos;s is the timer record itself)
  --any                 sends NAME and its user info as they are, whatever the programs would make of them
  --help                this text

NAME is one of:
  {names}
A name outside these is refused with exit status 2, and so is a user info that the programs hearing NAME
would not take as it is (a key missing, a value of the wrong type or out of its range), with one line that
says why; nothing is sent then.
</source>
        <translation>Aufruf: {usage}

Sendet die Benachrichtigung NAME auf dem Sitzungsbus, so wie Tindral und sein Begleiter sie einander senden,
an jedes Programm dieses Benutzers, das darauf hört.

  KEY=VALUE             VALUE nach seinem Aussehen: eine ganze Zahl, eine Dezimalzahl, true oder false,
                        oder Text
  KEY:=JSON             ein JSON-Wert; Daten werden {&quot;$base64&quot;: &quot;...&quot;} geschrieben
  :=JSON-OBJECT         ein ganzes Wörterbuch als Benutzerinfo (die von TNDAddTimer ist der
                        Timer-Eintrag selbst)
  --any                 sendet NAME und seine Benutzerinfo, wie sie sind, was die Programme auch daraus machen
  --help                dieser Text

NAME ist einer von:
  {names}
Ein anderer Name wird mit Exit-Status 2 abgelehnt, ebenso eine Benutzerinfo, die die Programme, die NAME
hören, so nicht annehmen würden (ein Schlüssel fehlt, ein Wert hat den falschen Typ oder liegt außerhalb
seines Bereichs), mit einer Zeile, die sagt, warum; dann wird nichts gesendet.
</translation>
    </message>
    <message>
        <source>Usage: {usage}

Prints every notification that arrives on the session bus, or only those of the NAMEs given, one JSON line
each: {&quot;name&quot;: ..., &quot;time&quot;: the OOC seconds at which it arrived, &quot;userInfo&quot;: {...}}, data as base64 strings.
Once it hears every notification posted it says so on standard error.

It goes on until SIGINT (Ctrl-C) or SIGTERM ends it with status 0, saying nothing more; when the session
bus goes away it says so and ends with status 1.

  --help                this text
</source>
        <translation>Aufruf: {usage}

Gibt jede Benachrichtigung aus, die auf dem Sitzungsbus ankommt, oder nur die der angegebenen NAMEn, je eine
JSON-Zeile: {&quot;name&quot;: ..., &quot;time&quot;: die OOC-Sekunden ihrer Ankunft, &quot;userInfo&quot;: {...}}, Daten als base64-Text.
Sobald es jede gesendete Benachrichtigung hört, sagt es das auf der Standardfehlerausgabe.

Es läuft, bis SIGINT (Strg-C) oder SIGTERM es mit Status 0 beendet, ohne mehr zu sagen; wenn der Sitzungsbus
verschwindet, sagt es das und endet mit Status 1.

  --help                dieser Text
</translation>
    </message>
    <message>
        <source>unknown option %1 (see --help)</source>
        <translation>unbekannte Option %1 (siehe --help)</translation>
    </message>
    <message>
        <source>the first argument is the notification&apos;s name, not %1</source>
        <translation>das erste Argument ist der Name der Benachrichtigung, nicht %1</translation>
    </message>
    <message>
        <source>%1 is neither KEY=VALUE nor KEY:=JSON</source>
        <translation>%1 ist weder KEY=VALUE noch KEY:=JSON</translation>
    </message>
    <message>
        <source>%1 has no key before the &apos;=&apos;</source>
        <translation>%1 hat keinen Schlüssel vor dem &apos;=&apos;</translation>
    </message>
    <message>
        <source>the user info is not JSON: %1</source>
        <translation>die Benutzerinfo ist kein JSON: %1</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is not JSON: %2</source>
        <translation>der Wert von &quot;%1&quot; ist kein JSON: %2</translation>
    </message>
    <message>
        <source>the user info after := is not a JSON object</source>
        <translation>die Benutzerinfo nach := ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>the notification&apos;s name is missing</source>
        <translation>der Name der Benachrichtigung fehlt</translation>
    </message>
    <message>
        <source>see --help</source>
        <translation>siehe --help</translation>
    </message>
    <message>
        <source>did you mean %1?</source>
        <translation>meintest du %1?</translation>
    </message>
    <message>
        <source>%1 not sent: %2; --any sends it all the same</source>
        <translation>%1 nicht gesendet: %2; --any sendet sie trotzdem</translation>
    </message>
    <message>
        <source>a notification&apos;s name is empty</source>
        <translation>der Name einer Benachrichtigung ist leer</translation>
    </message>
    <message>
        <source>there is no D-Bus session bus to listen to</source>
        <translation>es gibt keinen D-Bus-Sitzungsbus zum Zuhören</translation>
    </message>
    <message>
        <source>the D-Bus session bus does not answer</source>
        <translation>der D-Bus-Sitzungsbus antwortet nicht</translation>
    </message>
    <message>
        <source>the D-Bus session bus went away; nothing more can be heard</source>
        <translation>der D-Bus-Sitzungsbus ist weg; es ist nichts mehr zu hören</translation>
    </message>
</context>
<context>
    <name>settingsCommand</name>
    <message>
        <source>Usage: tindral-clock settings get [KEY]
       tindral-clock settings set [--force] KEY VALUE
       tindral-clock settings set [--force] --json KEY JSON
       tindral-clock settings remove KEY
       tindral-clock settings list [--json]

The settings file that Tindral, its companion and this command share, Tindral.plist in ~/.config (or in
$XDG_CONFIG_HOME), read and written as the programs read and write it.

  get KEY               the value of KEY in force, as JSON: the stored one, or the default when there is
                        none or the stored one is not of the key&apos;s type, which is then said on standard error
  get                   the whole file as it is
  set KEY VALUE         VALUE typed by its look: a whole number, a decimal number, true or false, or a string
  set --json KEY JSON   a JSON value: a list, a dictionary, data ({&quot;$base64&quot;: &quot;...&quot;}), or a string that looks
                        like a number
  set --force ...       a key outside the table of settings is stored too
  remove KEY            removes KEY, so that its default is in force again
  list                  every key of the table with its type, range, default and value in force
  list --json           the same as a list of JSON objects
  --help                this text

A key of the table takes only a value of its type and range: any other is refused with exit status 2 and a
line that says what the key takes, and nothing is stored. The file is replaced whole and at once, under a
lock, so that no other key is lost.

A change by set or remove that Tindral announces when it makes it is announced the same way, so that running
programs follow at once: icSecondsOffset with TNDUpdateICSecondsOffset, updateTimerInterval with
TNDUpdateTimerInterval (each with the value now in force), alertArray with TNDAlertsChanged. Without a
session bus the value is stored all the same, and nothing is said.
</source>
        <translation>Aufruf: tindral-clock settings get [KEY]
        tindral-clock settings set [--force] KEY VALUE
        tindral-clock settings set [--force] --json KEY JSON
        tindral-clock settings remove KEY
        tindral-clock settings list [--json]

Die Einstellungsdatei, die Tindral, sein Begleiter und dieser Befehl teilen, Tindral.plist in ~/.config (oder
in $XDG_CONFIG_HOME), gelesen und geschrieben, wie die Programme sie lesen und schreiben.

  get KEY               der geltende Wert von KEY als JSON: der gespeicherte, oder die Vorgabe, wenn keiner
                        gespeichert ist oder er nicht den Typ des Schlüssels hat, was dann auf der
                        Standardfehlerausgabe steht
  get                   die ganze Datei, wie sie ist
  set KEY VALUE         VALUE nach seinem Aussehen: eine ganze Zahl, eine Dezimalzahl, true oder false,
                        oder Text
  set --json KEY JSON   ein JSON-Wert: eine Liste, ein Wörterbuch, Daten ({&quot;$base64&quot;: &quot;...&quot;}), oder Text, der
                        wie eine Zahl aussieht
  set --force ...       auch ein Schlüssel außerhalb der Tabelle der Einstellungen wird gespeichert
  remove KEY            entfernt KEY, sodass wieder seine Vorgabe gilt
  list                  jeder Schlüssel der Tabelle mit Typ, Bereich, Vorgabe und geltendem Wert
  list --json           dasselbe als Liste von JSON-Objekten
  --help                dieser Text

Ein Schlüssel der Tabelle nimmt nur einen Wert seines Typs und Bereichs: jeder andere wird mit Exit-Status 2
und einer Zeile abgelehnt, die sagt, was der Schlüssel nimmt, und nichts wird gespeichert. Die Datei wird ganz
und auf einmal ersetzt, unter einer Sperre, sodass kein anderer Schlüssel verloren geht.

Eine Änderung durch set oder remove, die Tindral ankündigt, wenn es sie selbst macht, wird genauso
angekündigt, sodass laufende Programme sofort folgen: icSecondsOffset mit TNDUpdateICSecondsOffset,
updateTimerInterval mit TNDUpdateTimerInterval (jeweils mit dem nun geltenden Wert), alertArray mit
TNDAlertsChanged. Ohne Sitzungsbus wird der Wert trotzdem gespeichert, und nichts wird angekündigt.
</translation>
    </message>
    <message>
        <source>the default (%1)</source>
        <translation>die Vorgabe (%1)</translation>
    </message>
    <message>
        <source>%1 is stored, but %2 did not reach the bus: running programs take the new value when they start</source>
        <translation>%1 ist gespeichert, aber %2 hat den Bus nicht erreicht: laufende Programme nehmen den neuen Wert beim nächsten Start</translation>
    </message>
    <message>
        <source>%1 is not set; its default is %2</source>
        <translation>%1 ist nicht gesetzt; die Vorgabe ist %2</translation>
    </message>
    <message>
        <source>%1 is 0, which stands for its default: this is %2</source>
        <translation>%1 ist 0, was für die Vorgabe steht: das ist %2</translation>
    </message>
    <message>
        <source>%1 is not set: this is %2</source>
        <translation>%1 ist nicht gesetzt: das ist %2</translation>
    </message>
    <message>
        <source>%1: the stored value %2: this is the end of the range</source>
        <translation>%1: der gespeicherte Wert %2: das ist das Ende des Bereichs</translation>
    </message>
    <message>
        <source>%1: the stored value %2: this is %3</source>
        <translation>%1: der gespeicherte Wert %2: das ist %3</translation>
    </message>
    <message>
        <source>get takes one key at most</source>
        <translation>get nimmt höchstens einen Schlüssel</translation>
    </message>
    <message>
        <source>there are no settings in %1</source>
        <translation>in %1 stehen keine Einstellungen</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>set --json takes a key and a JSON value</source>
        <translation>set --json nimmt einen Schlüssel und einen JSON-Wert</translation>
    </message>
    <message>
        <source>set takes a key and a value</source>
        <translation>set nimmt einen Schlüssel und einen Wert</translation>
    </message>
    <message>
        <source>the key is empty</source>
        <translation>der Schlüssel ist leer</translation>
    </message>
    <message>
        <source>the value is not JSON: %1</source>
        <translation>der Wert ist kein JSON: %1</translation>
    </message>
    <message>
        <source>see settings list</source>
        <translation>siehe settings list</translation>
    </message>
    <message>
        <source>did you mean %1?</source>
        <translation>meintest du %1?</translation>
    </message>
    <message>
        <source>remove takes one key</source>
        <translation>remove nimmt einen Schlüssel</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (Vorgabe)</translation>
    </message>
    <message>
        <source> (the stored value %1)</source>
        <translation> (der gespeicherte Wert %1)</translation>
    </message>
    <message>
        <source> (default: the stored value %1)</source>
        <translation> (Vorgabe: der gespeicherte Wert %1)</translation>
    </message>
    <message>
        <source>list takes no key</source>
        <translation>list nimmt keinen Schlüssel</translation>
    </message>
    <message>
        <source>KEY</source>
        <extracomment>The columns of &quot;settings list&quot;, in capitals.</extracomment>
        <translation>SCHLÜSSEL</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>TYP</translation>
    </message>
    <message>
        <source>RANGE</source>
        <translation>BEREICH</translation>
    </message>
    <message>
        <source>DEFAULT</source>
        <translation>VORGABE</translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation>WERT</translation>
    </message>
    <message>
        <source>get, set, remove or list expected</source>
        <translation>get, set, remove oder list erwartet</translation>
    </message>
    <message>
        <source>unknown action %1: get, set, remove or list expected</source>
        <translation>unbekannte Aktion %1: get, set, remove oder list erwartet</translation>
    </message>
</context>
<context>
    <name>timerCommand</name>
    <message>
        <source>Usage: tindral-clock timer list [--json]
       tindral-clock timer add [--row N] [OPTION...]
       tindral-clock timer change --row N [OPTION...]
       tindral-clock timer remove|pause|resume|restart --row N

Works on the timer list that Tindral&apos;s timer editor shows and the companion runs, kept in the settings file,
whether or not either program runs; a running one follows at once ({addNote}, {changeNote},
{removeNote}, {pauseNote}, {resumeNote}, {restartNote}).

  list        prints each timer: its row, the time it shows, its state (waiting, running, paused, done, or
              unreadable for an entry of the settings file that cannot be read), IC or real time, and its
              title, with its round when it repeats; --json prints the same as a JSON array for scripts
  add         appends a timer and starts it
  change      changes the timer at row N and starts it again; every option not given keeps its value
  remove      takes the timer at row N away
  pause       stops the timer at row N where it stands; it keeps its time left, also across restarts
  resume      lets the paused timer at row N count on from its time left
  restart     starts the timer at row N again from its whole duration, whether it runs, is paused or ended

  --row N               the timer&apos;s row in the list, from 0; for &quot;add&quot;, the row it will get (the number of
                        timers in the list), which is where it goes when --row is not given
  --title T             the timer&apos;s name, its window&apos;s tool tip, at most {maxTitle} characters (new timer:
                        &quot;Untitled Timer&quot;)
  --duration H:MM:SS    the time to count down; hours may have any number of digits (new timer: 00:00:00)
  --until EVENT         the time from now until the event&apos;s next moment, instead of --duration; EVENT as
                        for tindral-clock next: {events}
  --ic, --ooc           count IC seconds, 45/11 of them per real second, or real seconds (new timer: real)
  --repeat, --no-repeat at its end the timer starts again at once, round after round, or it ends (new
                        timer: it ends)
  --color &apos;#RRGGBB&apos;     the window&apos;s colour (new timer: white, #ffffff)
  --transparency X      the window&apos;s opacity, 0 (invisible) to 1 (opaque) (new timer: 0.7)
  --json                for &quot;list&quot;: JSON instead of lines
  --help                this text

Each command that changes the list says so with the timer&apos;s row (&quot;Added timer 2.&quot;). Options take their
value as the next argument or after &apos;=&apos; (--row=0). A row that names no timer is refused with exit status 2,
and nothing is stored.
</source>
        <translation>Aufruf: tindral-clock timer list [--json]
        tindral-clock timer add [--row N] [OPTION...]
        tindral-clock timer change --row N [OPTION...]
        tindral-clock timer remove|pause|resume|restart --row N

Arbeitet mit der Timerliste, die Tindrals Timer-Editor zeigt und der Begleiter laufen lässt, gespeichert in
der Einstellungsdatei, ob eines der Programme läuft oder nicht; ein laufendes folgt sofort ({addNote},
{changeNote}, {removeNote}, {pauseNote}, {resumeNote}, {restartNote}).

  list        gibt jeden Timer aus: seine Zeile, die angezeigte Zeit, seinen Zustand (waiting, running,
              paused, done, oder unreadable für einen Eintrag der Einstellungsdatei, der nicht lesbar ist),
              IC- oder echte Zeit und seinen Titel, mit seiner Runde, wenn er sich wiederholt; --json gibt
              dasselbe als JSON-Array für Skripte aus
  add         hängt einen Timer an und startet ihn
  change      ändert den Timer in Zeile N und startet ihn neu; jede nicht angegebene Option behält ihren Wert
  remove      entfernt den Timer in Zeile N
  pause       hält den Timer in Zeile N an, wo er steht; er behält seine Restzeit, auch über Neustarts
  resume      lässt den angehaltenen Timer in Zeile N ab seiner Restzeit weiterlaufen
  restart     startet den Timer in Zeile N mit seiner ganzen Dauer neu, ob er läuft, angehalten oder
              abgelaufen ist

  --row N               die Zeile des Timers in der Liste, ab 0; bei &quot;add&quot; die Zeile, die er bekommt (die
                        Zahl der Timer in der Liste), wo er ohne --row auch landet
  --title T             der Name des Timers, der Tooltip seines Fensters, höchstens {maxTitle} Zeichen (neuer
                        Timer: &quot;Untitled Timer&quot;)
  --duration H:MM:SS    die herunterzuzählende Zeit; Stunden dürfen beliebig viele Ziffern haben (neuer
                        Timer: 00:00:00)
  --until EVENT         die Zeit von jetzt bis zum nächsten Zeitpunkt des Ereignisses, statt --duration;
                        EVENT wie bei tindral-clock next: {events}
  --ic, --ooc           IC-Sekunden zählen, 45/11 davon je echter Sekunde, oder echte Sekunden (neuer
                        Timer: echte)
  --repeat, --no-repeat an seinem Ende startet der Timer sofort neu, Runde um Runde, oder er endet (neuer
                        Timer: er endet)
  --color &apos;#RRGGBB&apos;     die Farbe des Fensters (neuer Timer: weiß, #ffffff)
  --transparency X      die Deckkraft des Fensters, 0 (unsichtbar) bis 1 (deckend) (neuer Timer: 0.7)
  --json                bei &quot;list&quot;: JSON statt Zeilen
  --help                dieser Text

Jeder Befehl, der die Liste ändert, sagt es mit der Zeile des Timers (&quot;Timer 2 hinzugefügt.&quot;). Optionen
nehmen ihren Wert als nächstes Argument oder nach &apos;=&apos; (--row=0). Eine Zeile, in der kein Timer steht, wird mit
Exit-Status 2 abgelehnt, und nichts wird gespeichert.
</translation>
    </message>
    <message>
        <source>--row: &apos;%1&apos; is not a position in the timer list (0, 1, 2 ...)</source>
        <translation>--row: &apos;%1&apos; ist keine Stelle in der Timerliste (0, 1, 2 …)</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; has minutes or seconds above 59</source>
        <translation>--duration: &apos;%1&apos; hat Minuten oder Sekunden über 59</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; is not of the form H:MM:SS</source>
        <translation>--duration: &apos;%1&apos; hat nicht die Form H:MM:SS</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; is longer than 1193046:28:15</source>
        <translation>--duration: &apos;%1&apos; ist länger als 1193046:28:15</translation>
    </message>
    <message>
        <source>--color: &apos;%1&apos; is not a colour of the form #RRGGBB</source>
        <translation>--color: &apos;%1&apos; ist keine Farbe der Form #RRGGBB</translation>
    </message>
    <message>
        <source>--transparency: &apos;%1&apos; is not a number</source>
        <translation>--transparency: &apos;%1&apos; ist keine Zahl</translation>
    </message>
    <message>
        <source>--transparency: %1 is outside 0 to 1</source>
        <translation>--transparency: %1 liegt nicht zwischen 0 und 1</translation>
    </message>
    <message>
        <source>list: %1 does not apply, only --json</source>
        <translation>list: %1 gilt hier nicht, nur --json</translation>
    </message>
    <message>
        <source>%1: --json applies to list only</source>
        <translation>%1: --json gilt nur für list</translation>
    </message>
    <message>
        <source>%1: %2 does not apply, only --row</source>
        <translation>%1: %2 gilt hier nicht, nur --row</translation>
    </message>
    <message>
        <source>list, add, change, remove, pause, resume or restart (see --help)</source>
        <translation>list, add, change, remove, pause, resume oder restart (siehe --help)</translation>
    </message>
    <message>
        <source>name a command: %1</source>
        <translation>nenne einen Befehl: %1</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: %2</source>
        <translation>unbekannter Befehl &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos; (see --help)</source>
        <translation>%1: unerwartetes Argument &apos;%2&apos; (siehe --help)</translation>
    </message>
    <message>
        <source>%1: unknown option &apos;%2&apos; (see --help)</source>
        <translation>%1: unbekannte Option &apos;%2&apos; (siehe --help)</translation>
    </message>
    <message>
        <source>%1: --row is needed</source>
        <translation>%1: --row fehlt</translation>
    </message>
    <message>
        <source>%1: give --duration or --until, not both</source>
        <translation>%1: gib --duration oder --until an, nicht beide</translation>
    </message>
    <message>
        <source>there is no timer at row %1: the list is empty</source>
        <translation>in Zeile %1 steht kein Timer: die Liste ist leer</translation>
    </message>
    <message>
        <source>there is no timer at row %1: the list holds %2, at rows 0 to %3</source>
        <translation>in Zeile %1 steht kein Timer: die Liste hat %2, in den Zeilen 0 bis %3</translation>
    </message>
    <message>
        <source>Added timer %1.</source>
        <translation>Timer %1 hinzugefügt.</translation>
    </message>
    <message>
        <source>Changed timer %1.</source>
        <translation>Timer %1 geändert.</translation>
    </message>
    <message>
        <source>Removed timer %1.</source>
        <translation>Timer %1 entfernt.</translation>
    </message>
    <message>
        <source>Paused timer %1.</source>
        <translation>Timer %1 angehalten.</translation>
    </message>
    <message>
        <source>Resumed timer %1.</source>
        <translation>Timer %1 fortgesetzt.</translation>
    </message>
    <message>
        <source>Restarted timer %1.</source>
        <translation>Timer %1 neu gestartet.</translation>
    </message>
    <message>
        <source>add: --row %1 is not the next row: the list holds %2, so a new timer goes to row %2</source>
        <translation>add: --row %1 ist nicht die nächste Zeile: die Liste hat %2, also kommt ein neuer Timer in Zeile %2</translation>
    </message>
    <message>
        <source>stored; %1 was not sent, so a running program sees it only when it reads the list again</source>
        <translation>gespeichert; %1 wurde nicht gesendet, ein laufendes Programm sieht es also erst, wenn es die Liste neu liest</translation>
    </message>
</context>
</TS>
