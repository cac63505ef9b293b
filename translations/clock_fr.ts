<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
        <translation>Utilisation&#xa0;: tindral-clock alert list [--json] [--at SECONDS] [CLOCK OPTION...]
              tindral-clock alert add EVENT [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
              tindral-clock alert change --row N [EVENT] [--lead MINUTES] [--once|--every] [--on|--off] [--note TEXT]
              tindral-clock alert remove --row N

Les alertes aux événements du jeu que le compagnon annonce par des notifications du bureau, gardées dans
&quot;{arrayKey}&quot; du fichier de réglages et modifiées comme les modifie la page Alertes de Tindral, que Tindral ou
le compagnon tourne ou non. Chaque changement est annoncé ({changedNote}), pour que les programmes lancés
suivent aussitôt.

  list                  chaque alerte avec sa ligne (à partir de 0), son événement, son avance, une fois ou
                        chaque fois, active ou non, le moment réel de sa prochaine annonce et sa note&#xa0;; une
                        entrée illisible, et pourquoi
  add EVENT             ajoute une alerte à la fin ({maxAlerts} alertes au plus)
  change --row N        modifie l’alerte de la ligne N&#xa0;; ce qui n’est pas donné reste tel quel (une entrée
                        illisible demande un EVENT, et prend les valeurs par défaut ci-dessous pour le reste)
  remove --row N        supprime l’alerte de la ligne N

EVENT&#xa0;: {events}
       (ic-time&#xa0;: une heure IC, de 00:00 à 23:59&#xa0;; lunar-day&#xa0;: de 1 à 28)

  --lead MINUTES        minutes réelles avant l’événement, de 0 à {maxLead} (par défaut&#xa0;: {defaultLead})
  --once, --every       annoncée une fois puis désactivée, ou chaque fois que l’événement arrive (par
                        défaut&#xa0;: chaque fois)
  --on, --off           désactivée, l’alerte est gardée sans être annoncée (par défaut&#xa0;: active)
  --note TEXT           les mots propres de l’alerte, montrés sous l’événement, {maxNote} caractères au plus
                        (par défaut&#xa0;: aucun)
  --json                (list) une liste d’objets pour les scripts&#xa0;: &quot;row&quot;, &quot;event&quot;, &quot;title&quot;, &quot;lead&quot;,
                        &quot;repeats&quot;, &quot;enabled&quot;, &quot;note&quot;, &quot;willBeTold&quot; (le compagnon l’annonce&#xa0;: active, lisible
                        et parmi les {maxAlerts} premières), &quot;lastTold&quot; (l’événement de la dernière occurrence
                        annoncée par le compagnon, en secondes OOC), &quot;next&quot; (secondes OOC), &quot;nextText&quot; et
                        &quot;problem&quot;&#xa0;; et &quot;told&quot;, l’ancien nom de &quot;willBeTold&quot;, gardé dans cette version
                        seulement

Les options d’horloge de list, pour ses moments &quot;next&quot;&#xa0;:
</translation>
    </message>
    <message>
        <source>the list holds %1 alerts, the most the menu bar companion keeps; remove one to add another</source>
        <translation>la liste contient %1 alertes, le maximum que garde le compagnon de la barre de menus&#xa0;; supprimez-en une pour en ajouter une autre</translation>
    </message>
    <message>
        <source>there is no alert at row %1 (the list holds %2)</source>
        <translation>il n’y a pas d’alerte à la ligne %1 (la liste en contient %2)</translation>
    </message>
    <message>
        <source>the entry at row %1 cannot be read (%2): give an EVENT to replace it</source>
        <translation>l’entrée de la ligne %1 est illisible (%2)&#xa0;: donnez un EVENT pour la remplacer</translation>
    </message>
    <message>
        <source>nothing to change: give an EVENT or an option (see --help)</source>
        <translation>rien à changer&#xa0;: donnez un EVENT ou une option (voir --help)</translation>
    </message>
    <message>
        <source>the alert at row %1 was changed by another program meanwhile; nothing was stored, look at the list again</source>
        <translation>l’alerte de la ligne %1 a été modifiée entre-temps par un autre programme&#xa0;; rien n’a été enregistré, regardez à nouveau la liste</translation>
    </message>
    <message>
        <source>the settings file could not be written; nothing was stored</source>
        <translation>le fichier de réglages n’a pas pu être écrit&#xa0;; rien n’a été enregistré</translation>
    </message>
    <message>
        <source>No alerts.</source>
        <translation>Aucune alerte.</translation>
    </message>
    <message>
        <source>%1 does not apply to alert %2</source>
        <translation>%1 ne s’applique pas à alert %2</translation>
    </message>
    <message>
        <source>--row: &apos;%1&apos; is not a row of the alert list (0, 1, 2 ...)</source>
        <translation>--row&#xa0;: &apos;%1&apos; n’est pas une ligne de la liste des alertes (0, 1, 2…)</translation>
    </message>
    <message>
        <source>--lead: &apos;%1&apos; is not a whole number of minutes from 0 to %2</source>
        <translation>--lead&#xa0;: &apos;%1&apos; n’est pas un nombre entier de minutes de 0 à %2</translation>
    </message>
    <message>
        <source>only one of --once and --every can be given</source>
        <translation>une seule des options --once et --every est possible</translation>
    </message>
    <message>
        <source>only one of --on and --off can be given</source>
        <translation>une seule des options --on et --off est possible</translation>
    </message>
    <message>
        <source>the clock options apply to alert list only</source>
        <translation>les options de l’horloge ne s’appliquent qu’à alert list</translation>
    </message>
    <message>
        <source>add needs an EVENT, one of %1</source>
        <translation>add demande un EVENT, parmi %1</translation>
    </message>
    <message>
        <source>%1 needs --row N</source>
        <translation>%1 demande --row N</translation>
    </message>
    <message>
        <source>name a command: list, add, change or remove (see --help)</source>
        <translation>nommez une commande&#xa0;: list, add, change ou remove (voir --help)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: list, add, change or remove (see --help)</source>
        <translation>commande inconnue &apos;%1&apos;&#xa0;: list, add, change ou remove (voir --help)</translation>
    </message>
    <message>
        <source>Row</source>
        <comment>column of the alert list: the alert&apos;s row</comment>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Lead</source>
        <comment>column of the alert list: minutes before the event</comment>
        <translation>Avance</translation>
    </message>
    <message>
        <source>Repeats</source>
        <comment>column of the alert list: once or every time</comment>
        <translation>Répétée</translation>
    </message>
    <message>
        <source>On</source>
        <comment>column of the alert list: the alert is on or off</comment>
        <translation>Active</translation>
    </message>
    <message>
        <source>Next alert</source>
        <translation>Prochaine alerte</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Added alert %1.</source>
        <translation>Alerte %1 ajoutée.</translation>
    </message>
    <message>
        <source>Changed alert %1.</source>
        <translation>Alerte %1 modifiée.</translation>
    </message>
    <message>
        <source>Removed alert %1.</source>
        <translation>Alerte %1 supprimée.</translation>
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
        <translation>Utilisation&#xa0;: tindral-clock [OPTION...]
              tindral-clock COMMAND [ARGUMENT...]

L’horloge in-character de Kestmoor en ligne de commande. Sans option de sortie, elle affiche le rapport
complet que copie la première ligne du menu du compagnon.

Sortie (une au plus)&#xa0;:
  --title               le titre de l’icône d’état&#xa0;: l’heure IC, avec le jour de la semaine si &quot;weekday&quot;
                        est actif
  --json                tous les champs de l’horloge en un objet JSON
  --waybar              une ligne JSON pour une barre d’état&#xa0;: &quot;text&quot; le titre, &quot;tooltip&quot; les premières lignes
                        du rapport, &quot;class&quot; &quot;day&quot; ou &quot;night&quot; selon le soleil IC
  (aucune)              le rapport complet
  --follow              avec --title, --json ou --waybar&#xa0;: la sortie au départ puis à chaque changement,
                        une ligne chaque fois (--json sur une ligne), jusqu’à l’arrêt&#xa0;; un changement du
                        décalage, des formats ou des interrupteurs est pris en compte aussitôt

Moment et réglages (chacun vaut par défaut les réglages de l’utilisateur)&#xa0;:
  --at SECONDS          le moment OOC, en secondes depuis le 1970-01-01 00:00:00 UTC, fraction permise
                        (par défaut&#xa0;: maintenant)
  --offset N            le décalage IC en secondes, un nombre entier (par défaut&#xa0;: &quot;{offsetKey}&quot; du fichier
                        de réglages)
  --time-format F       le format de l’heure, des codes de format de calendrier comme %H %M %S %p %1I
                        (par défaut&#xa0;: {timeFormatKey}, sinon celui de la langue)
  --date-format F       le format de date court (par défaut&#xa0;: {shortDateFormatKey}, sinon celui de la langue)
  --am-pm AM,PM         les indicateurs du matin et de l’après-midi&#xa0;; moins de deux veut dire aucun
  --show LIST           les interrupteurs de l’horloge actifs, parmi&#xa0;: seconds, ampm, weekday (séparés par des
                        virgules&#xa0;; une LIST vide les éteint tous&#xa0;; par défaut&#xa0;: ceux de l’horloge du bureau)
  --help                ce texte
  --version             la version de tindral-clock

Les options prennent leur valeur dans l’argument suivant ou après &apos;=&apos; (--at=1000000000).

Commandes, pour les scripts et l’assistance&#xa0;; chacune vient en premier, avant ses propres options, et répond
à --help par sa propre utilisation&#xa0;:
</translation>
    </message>
    <message>
        <source>%1 is a command and comes first, its options after it: %2</source>
        <translation>%1 est une commande et vient en premier, ses options après&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: only one of --title, --json and --waybar can be given</source>
        <translation>%1&#xa0;: une seule des options --title, --json et --waybar est possible</translation>
    </message>
    <message>
        <source>--follow: the wall clock reads %1, so far out that the IC year does not fit in 32 bits</source>
        <translation>--follow&#xa0;: l’horloge de l’ordinateur indique %1, si loin que l’année IC ne tient pas sur 32 bits</translation>
    </message>
    <message>
        <source>--follow needs --title, --json or --waybar: the report is many lines</source>
        <translation>--follow demande --title, --json ou --waybar&#xa0;: le rapport fait plusieurs lignes</translation>
    </message>
    <message>
        <source>--follow follows the clock from now and takes no --at</source>
        <translation>--follow suit l’horloge à partir de maintenant et ne prend pas --at</translation>
    </message>
</context>
<context>
    <name>clockOptions</name>
    <message>
        <source>--show: unknown switch &apos;%1&apos; (choose from seconds, ampm, weekday)</source>
        <translation>--show&#xa0;: interrupteur inconnu &apos;%1&apos; (au choix&#xa0;: seconds, ampm, weekday)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too large a number of seconds</source>
        <translation>%1&#xa0;: &apos;%2&apos; est un nombre de secondes trop grand</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too far below 0 for a number of seconds</source>
        <translation>%1&#xa0;: &apos;%2&apos; est trop loin sous 0 pour un nombre de secondes</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a number of seconds</source>
        <translation>%1&#xa0;: &apos;%2&apos; n’est pas un nombre de secondes</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a finite number of seconds</source>
        <translation>%1&#xa0;: &apos;%2&apos; n’est pas un nombre fini de secondes</translation>
    </message>
    <message>
        <source>--at: %1 lies so far out that the IC year does not fit in 32 bits</source>
        <translation>--at&#xa0;: %1 est si loin que l’année IC ne tient pas sur 32 bits</translation>
    </message>
    <message>
        <source>  --at SECONDS          the OOC moment, seconds since 1970-01-01 00:00:00 UTC, fraction allowed (default: now)
</source>
        <translation>  --at SECONDS          le moment OOC, en secondes depuis le 1970-01-01 00:00:00 UTC, fraction permise
                        (par défaut&#xa0;: maintenant)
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
        <translation>  --offset N            le décalage IC en secondes, un nombre entier (par défaut&#xa0;: &quot;%1&quot; du fichier
                        de réglages)
  --time-format F       le format de l’heure (par défaut&#xa0;: %2, sinon celui de la langue)
  --date-format F       le format de date court (par défaut&#xa0;: %3, sinon celui de la langue)
  --am-pm AM,PM         les indicateurs du matin et de l’après-midi&#xa0;; moins de deux veut dire aucun
  --show LIST           les interrupteurs de l’horloge actifs, parmi&#xa0;: seconds, ampm, weekday
  --help                ce texte
</translation>
    </message>
</context>
<context>
    <name>commandOptions</name>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>option inconnue &apos;%1&apos; (voir --help)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos; (see --help)</source>
        <translation>argument inattendu &apos;%1&apos; (voir --help)</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donnée deux fois</translation>
    </message>
</context>
<context>
    <name>commandValues</name>
    <message>
        <source>more text after the value</source>
        <translation>du texte après la valeur</translation>
    </message>
    <message>
        <source>%1 at character %2</source>
        <translation>%1 au caractère %2</translation>
    </message>
    <message>
        <source>%1 at the end</source>
        <translation>%1 à la fin</translation>
    </message>
    <message>
        <source>nesting deeper than %1 levels</source>
        <translation>une imbrication de plus de %1 niveaux</translation>
    </message>
    <message>
        <source>a value expected</source>
        <translation>une valeur attendue</translation>
    </message>
    <message>
        <source>null, which cannot be sent or stored,</source>
        <translation>null, qui ne peut être ni envoyé ni enregistré,</translation>
    </message>
    <message>
        <source>a key in double quotes expected</source>
        <translation>une clé entre guillemets doubles attendue</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; given twice</source>
        <translation>la clé &quot;%1&quot; donnée deux fois</translation>
    </message>
    <message>
        <source>&apos;:&apos; expected</source>
        <translation>&apos;:&apos; attendu</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;}&apos; expected</source>
        <translation>&apos;,&apos; ou &apos;}&apos; attendu</translation>
    </message>
    <message>
        <source>data (a {&quot;%1&quot;: ...} ending here) that is not a base64 string</source>
        <translation>des données (un {&quot;%1&quot;: ...} qui finit ici) qui ne sont pas un texte base64</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;]&apos; expected</source>
        <translation>&apos;,&apos; ou &apos;]&apos; attendu</translation>
    </message>
    <message>
        <source>a closing &apos;&quot;&apos; expected</source>
        <translation>un &apos;&quot;&apos; fermant attendu</translation>
    </message>
    <message>
        <source>a control character inside a string</source>
        <translation>un caractère de contrôle dans un texte</translation>
    </message>
    <message>
        <source>an unknown escape</source>
        <translation>un échappement inconnu</translation>
    </message>
    <message>
        <source>four hexadecimal digits expected</source>
        <translation>quatre chiffres hexadécimaux attendus</translation>
    </message>
    <message>
        <source>half a surrogate pair</source>
        <translation>une moitié de paire de substitution</translation>
    </message>
    <message>
        <source>the second half of a surrogate pair expected</source>
        <translation>la seconde moitié d’une paire de substitution attendue</translation>
    </message>
    <message>
        <source>a number expected</source>
        <translation>un nombre attendu</translation>
    </message>
    <message>
        <source>a number too large</source>
        <translation>un nombre trop grand</translation>
    </message>
</context>
<context>
    <name>convertCommand</name>
    <message>
        <source>%1: only one of --to-ic, --to-ooc, --duration-to-ic and --duration-to-ooc can be given</source>
        <translation>%1&#xa0;: une seule des options --to-ic, --to-ooc, --duration-to-ic et --duration-to-ooc est possible</translation>
    </message>
    <message>
        <source>convert needs one of --to-ic, --to-ooc, --duration-to-ic and --duration-to-ooc</source>
        <translation>convert demande une des options --to-ic, --to-ooc, --duration-to-ic et --duration-to-ooc</translation>
    </message>
    <message>
        <source>%1: the IC hour %2 is past 23</source>
        <translation>%1&#xa0;: l’heure IC %2 dépasse 23</translation>
    </message>
    <message>
        <source>%1: the hour %2 is past 23</source>
        <translation>%1&#xa0;: l’heure %2 dépasse 23</translation>
    </message>
    <message>
        <source>%1: the IC minute %2 is past 59</source>
        <translation>%1&#xa0;: la minute IC %2 dépasse 59</translation>
    </message>
    <message>
        <source>%1: the minute %2 is past 59</source>
        <translation>%1&#xa0;: la minute %2 dépasse 59</translation>
    </message>
    <message>
        <source>%1: the IC second %2 is past 59</source>
        <translation>%1&#xa0;: la seconde IC %2 dépasse 59</translation>
    </message>
    <message>
        <source>%1: the second %2 is past 59</source>
        <translation>%1&#xa0;: la seconde %2 dépasse 59</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a real date and time as YYYY-MM-DD HH:MM[:SS], with a zone such as +02:00 or Z if not local</source>
        <translation>%1&#xa0;: &apos;%2&apos; n’est pas une date et une heure réelles sous la forme YYYY-MM-DD HH:MM[:SS], avec un fuseau comme +02:00 ou Z si elles ne sont pas locales</translation>
    </message>
    <message>
        <source>%1: there is no date %2-%3-%4</source>
        <translation>%1&#xa0;: la date %2-%3-%4 n’existe pas</translation>
    </message>
    <message>
        <source>%1: the zone %2%3:%4 is not an offset from UTC</source>
        <translation>%1&#xa0;: le fuseau %2%3:%4 n’est pas un décalage par rapport à UTC</translation>
    </message>
    <message>
        <source>%1: %2 does not exist in the local time zone (a clock change skips it)</source>
        <translation>%1&#xa0;: %2 n’existe pas dans le fuseau horaire local (un changement d’heure le saute)</translation>
    </message>
    <message>
        <source>%1: %2 happens twice in the local time zone (the clock goes back); add its zone, %3</source>
        <translation>%1&#xa0;: %2 arrive deux fois dans le fuseau horaire local (l’heure recule)&#xa0;; ajoutez son fuseau, %3</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not an IC moment as YEAR DAY HH:MM[:SS] (day of the year 1 to 360)</source>
        <translation>%1&#xa0;: &apos;%2&apos; n’est pas un moment IC sous la forme YEAR DAY HH:MM[:SS] (jour de l’année de 1 à 360)</translation>
    </message>
    <message>
        <source>%1: the IC year %2 is before year 0</source>
        <translation>%1&#xa0;: l’année IC %2 est avant l’année 0</translation>
    </message>
    <message>
        <source>%1: the IC year %2 is past %3</source>
        <translation>%1&#xa0;: l’année IC %2 dépasse %3</translation>
    </message>
    <message>
        <source>%1: the day of the year %2 is outside 1 to 360</source>
        <translation>%1&#xa0;: le jour de l’année %2 n’est pas entre 1 et 360</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is a span below 0 seconds</source>
        <translation>%1&#xa0;: &apos;%2&apos; est une durée inférieure à 0 seconde</translation>
    </message>
    <message>
        <source>%1: %2 lies before IC year 0</source>
        <translation>%1&#xa0;: %2 est avant l’année IC 0</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is too long to convert</source>
        <translation>%1&#xa0;: &apos;%2&apos; est trop long pour être converti</translation>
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
        <translation>Utilisation&#xa0;: %1

Les moments et durées réels (OOC) et du jeu (IC), les uns dans les autres.

  --to-ic &apos;YYYY-MM-DD HH:MM[:SS[.fff]]&apos;
                        un moment réel en heure locale, ou avec un fuseau (Z, +02:00, -0500), en jour de la
                        semaine, date et heure IC
  --to-ooc &apos;YEAR DAY HH:MM[:SS[.fff]]&apos;
                        année IC (à partir de 0), jour de l’année (1 à 360&#xa0;; le jour 360 finit l’année)
                        et heure IC en moment réel, dans les formats courts de date et d’heure avec l’année
                        entière et les secondes
  --duration-to-ic SECONDS
                        une durée en secondes réelles en secondes IC (45 pour 11), à la milliseconde
  --duration-to-ooc SECONDS
                        une durée en secondes IC en secondes réelles, à la milliseconde
  --json                la réponse en objet JSON&#xa0;; nombres à 17 chiffres significatifs, tous gardés
</translation>
    </message>
</context>
<context>
    <name>nextCommand</name>
    <message>
        <source>--count: &apos;%1&apos; is not a whole number from 1 to %2</source>
        <translation>--count&#xa0;: &apos;%1&apos; n’est pas un nombre entier de 1 à %2</translation>
    </message>
    <message>
        <source>next needs an EVENT, one of %1</source>
        <translation>next demande un EVENT, parmi %1</translation>
    </message>
    <message>
        <source>--at: %1 lies before IC year 0</source>
        <translation>--at&#xa0;: %1 est avant l’année IC 0</translation>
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
        <translation>Utilisation&#xa0;: %1

Les prochains moments réels d’un événement du jeu, strictement après le moment, un par ligne dans les formats
courts de date et d’heure, tels que les voient les alertes.

EVENT&#xa0;: %2
       (ic-time&#xa0;: une heure IC, de 00:00 à 23:59&#xa0;; lunar-day&#xa0;: de 1 à 28)

  --count N             combien de moments, de 1 à %3 (par défaut&#xa0;: 1)
  --json                une liste de {&quot;at&quot;: secondes OOC, &quot;ic&quot;: l’heure IC}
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
        <translation>Utilisation&#xa0;: {usage}

Envoie la notification NAME sur le bus de session, comme Tindral et son compagnon se les envoient, à chaque
programme de cet utilisateur qui l’écoute.

  KEY=VALUE             VALUE typée selon son allure&#xa0;: un nombre entier, un nombre décimal, true ou false, ou
                        un texte
  KEY:=JSON             une valeur JSON&#xa0;; les données s’écrivent {&quot;$base64&quot;: &quot;...&quot;}
  :=JSON-OBJECT         un dictionnaire entier comme informations utilisateur (celles de TNDAddTimer sont
                        l’enregistrement du minuteur lui-même)
  --any                 envoie NAME et ses informations telles quelles, quoi qu’en fassent les programmes
  --help                ce texte

NAME est l’un de&#xa0;:
  {names}
Un autre nom est refusé avec le code de sortie 2, de même que des informations utilisateur que les programmes
qui écoutent NAME ne prendraient pas telles quelles (une clé manquante, une valeur du mauvais type ou hors de
sa plage), avec une ligne qui dit pourquoi&#xa0;; rien n’est alors envoyé.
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
        <translation>Utilisation&#xa0;: {usage}

Affiche chaque notification qui arrive sur le bus de session, ou seulement celles des NAME donnés, une ligne
JSON chacune&#xa0;: {&quot;name&quot;: ..., &quot;time&quot;: les secondes OOC de son arrivée, &quot;userInfo&quot;: {...}}, les données en
texte base64. Dès qu’il entend toutes les notifications envoyées, il le dit sur la sortie d’erreur.

Il continue jusqu’à ce que SIGINT (Ctrl-C) ou SIGTERM l’arrête avec le code 0, sans rien dire de plus&#xa0;; si le
bus de session disparaît, il le dit et s’arrête avec le code 1.

  --help                ce texte
</translation>
    </message>
    <message>
        <source>unknown option %1 (see --help)</source>
        <translation>option inconnue %1 (voir --help)</translation>
    </message>
    <message>
        <source>the first argument is the notification&apos;s name, not %1</source>
        <translation>le premier argument est le nom de la notification, pas %1</translation>
    </message>
    <message>
        <source>%1 is neither KEY=VALUE nor KEY:=JSON</source>
        <translation>%1 n’est ni KEY=VALUE ni KEY:=JSON</translation>
    </message>
    <message>
        <source>%1 has no key before the &apos;=&apos;</source>
        <translation>%1 n’a pas de clé avant le &apos;=&apos;</translation>
    </message>
    <message>
        <source>the user info is not JSON: %1</source>
        <translation>les informations utilisateur ne sont pas du JSON&#xa0;: %1</translation>
    </message>
    <message>
        <source>the value of &quot;%1&quot; is not JSON: %2</source>
        <translation>la valeur de &quot;%1&quot; n’est pas du JSON&#xa0;: %2</translation>
    </message>
    <message>
        <source>the user info after := is not a JSON object</source>
        <translation>les informations utilisateur après := ne sont pas un objet JSON</translation>
    </message>
    <message>
        <source>the notification&apos;s name is missing</source>
        <translation>le nom de la notification manque</translation>
    </message>
    <message>
        <source>see --help</source>
        <translation>voir --help</translation>
    </message>
    <message>
        <source>did you mean %1?</source>
        <translation>vouliez-vous dire %1&#x202f;?</translation>
    </message>
    <message>
        <source>%1 not sent: %2; --any sends it all the same</source>
        <translation>%1 non envoyée&#xa0;: %2&#xa0;; --any l’envoie quand même</translation>
    </message>
    <message>
        <source>a notification&apos;s name is empty</source>
        <translation>le nom d’une notification est vide</translation>
    </message>
    <message>
        <source>there is no D-Bus session bus to listen to</source>
        <translation>il n’y a pas de bus de session D-Bus à écouter</translation>
    </message>
    <message>
        <source>the D-Bus session bus does not answer</source>
        <translation>le bus de session D-Bus ne répond pas</translation>
    </message>
    <message>
        <source>the D-Bus session bus went away; nothing more can be heard</source>
        <translation>le bus de session D-Bus a disparu&#xa0;; plus rien ne peut être entendu</translation>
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
        <translation>Utilisation&#xa0;: tindral-clock settings get [KEY]
              tindral-clock settings set [--force] KEY VALUE
              tindral-clock settings set [--force] --json KEY JSON
              tindral-clock settings remove KEY
              tindral-clock settings list [--json]

Le fichier de réglages que partagent Tindral, son compagnon et cette commande, Tindral.plist dans ~/.config
(ou dans $XDG_CONFIG_HOME), lu et écrit comme les programmes le lisent et l’écrivent.

  get KEY               la valeur de KEY en vigueur, en JSON&#xa0;: celle enregistrée, ou la valeur par défaut s’il
                        n’y en a pas ou si elle n’est pas du type de la clé, ce qui est alors dit sur la
                        sortie d’erreur
  get                   le fichier entier tel quel
  set KEY VALUE         VALUE typée selon son allure&#xa0;: un nombre entier, un nombre décimal, true ou false, ou
                        un texte
  set --json KEY JSON   une valeur JSON&#xa0;: une liste, un dictionnaire, des données ({&quot;$base64&quot;: &quot;...&quot;}), ou un
                        texte qui ressemble à un nombre
  set --force ...       une clé hors de la table des réglages est enregistrée aussi
  remove KEY            supprime KEY, pour que sa valeur par défaut s’applique de nouveau
  list                  chaque clé de la table avec son type, sa plage, sa valeur par défaut et celle en
                        vigueur
  list --json           la même chose en liste d’objets JSON
  --help                ce texte

Une clé de la table ne prend qu’une valeur de son type et de sa plage&#xa0;: toute autre est refusée avec le code
de sortie 2 et une ligne qui dit ce que prend la clé, et rien n’est enregistré. Le fichier est remplacé en
entier et d’un coup, sous un verrou, pour qu’aucune autre clé ne soit perdue.

Un changement par set ou remove que Tindral annonce quand il le fait lui-même est annoncé de la même façon,
pour que les programmes lancés suivent aussitôt&#xa0;: icSecondsOffset avec TNDUpdateICSecondsOffset,
updateTimerInterval avec TNDUpdateTimerInterval (chacun avec la valeur désormais en vigueur), alertArray avec
TNDAlertsChanged. Sans bus de session, la valeur est enregistrée quand même, et rien n’est annoncé.
</translation>
    </message>
    <message>
        <source>the default (%1)</source>
        <translation>la valeur par défaut (%1)</translation>
    </message>
    <message>
        <source>%1 is stored, but %2 did not reach the bus: running programs take the new value when they start</source>
        <translation>%1 est enregistré, mais %2 n’a pas atteint le bus&#xa0;: les programmes lancés prendront la nouvelle valeur à leur prochain démarrage</translation>
    </message>
    <message>
        <source>%1 is not set; its default is %2</source>
        <translation>%1 n’est pas défini&#xa0;; sa valeur par défaut est %2</translation>
    </message>
    <message>
        <source>%1 is 0, which stands for its default: this is %2</source>
        <translation>%1 vaut 0, ce qui vaut sa valeur par défaut&#xa0;: c’est %2</translation>
    </message>
    <message>
        <source>%1 is not set: this is %2</source>
        <translation>%1 n’est pas défini&#xa0;: c’est %2</translation>
    </message>
    <message>
        <source>%1: the stored value %2: this is the end of the range</source>
        <translation>%1&#xa0;: la valeur enregistrée %2&#xa0;: c’est la limite de la plage</translation>
    </message>
    <message>
        <source>%1: the stored value %2: this is %3</source>
        <translation>%1&#xa0;: la valeur enregistrée %2&#xa0;: c’est %3</translation>
    </message>
    <message>
        <source>get takes one key at most</source>
        <translation>get prend une clé au plus</translation>
    </message>
    <message>
        <source>there are no settings in %1</source>
        <translation>il n’y a pas de réglages dans %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>set --json takes a key and a JSON value</source>
        <translation>set --json prend une clé et une valeur JSON</translation>
    </message>
    <message>
        <source>set takes a key and a value</source>
        <translation>set prend une clé et une valeur</translation>
    </message>
    <message>
        <source>the key is empty</source>
        <translation>la clé est vide</translation>
    </message>
    <message>
        <source>the value is not JSON: %1</source>
        <translation>la valeur n’est pas du JSON&#xa0;: %1</translation>
    </message>
    <message>
        <source>see settings list</source>
        <translation>voir settings list</translation>
    </message>
    <message>
        <source>did you mean %1?</source>
        <translation>vouliez-vous dire %1&#x202f;?</translation>
    </message>
    <message>
        <source>remove takes one key</source>
        <translation>remove prend une clé</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (par défaut)</translation>
    </message>
    <message>
        <source> (the stored value %1)</source>
        <translation> (la valeur enregistrée %1)</translation>
    </message>
    <message>
        <source> (default: the stored value %1)</source>
        <translation> (par défaut&#xa0;: la valeur enregistrée %1)</translation>
    </message>
    <message>
        <source>list takes no key</source>
        <translation>list ne prend pas de clé</translation>
    </message>
    <message>
        <source>KEY</source>
        <extracomment>The columns of &quot;settings list&quot;, in capitals.</extracomment>
        <translation>CLÉ</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <source>RANGE</source>
        <translation>PLAGE</translation>
    </message>
    <message>
        <source>DEFAULT</source>
        <translation>DÉFAUT</translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation>VALEUR</translation>
    </message>
    <message>
        <source>get, set, remove or list expected</source>
        <translation>get, set, remove ou list attendu</translation>
    </message>
    <message>
        <source>unknown action %1: get, set, remove or list expected</source>
        <translation>action inconnue %1&#xa0;: get, set, remove ou list attendu</translation>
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
        <translation>Utilisation&#xa0;: tindral-clock timer list [--json]
              tindral-clock timer add [--row N] [OPTION...]
              tindral-clock timer change --row N [OPTION...]
              tindral-clock timer remove|pause|resume|restart --row N

Agit sur la liste des minuteurs que montre l’éditeur de minuteurs de Tindral et que fait tourner le compagnon,
gardée dans le fichier de réglages, que l’un ou l’autre programme tourne ou non&#xa0;; un programme lancé suit
aussitôt ({addNote}, {changeNote}, {removeNote}, {pauseNote}, {resumeNote}, {restartNote}).

  list        affiche chaque minuteur&#xa0;: sa ligne, le temps qu’il montre, son état (waiting, running,
              paused, done, ou unreadable pour une entrée illisible du fichier de réglages), temps IC ou
              réel, et son titre, avec son tour s’il se répète&#xa0;; --json affiche la même chose en tableau
              JSON pour les scripts
  add         ajoute un minuteur à la fin et le démarre
  change      modifie le minuteur de la ligne N et le redémarre&#xa0;; chaque option non donnée garde sa valeur
  remove      supprime le minuteur de la ligne N
  pause       arrête le minuteur de la ligne N là où il en est&#xa0;; il garde son temps restant, même après
              un redémarrage
  resume      laisse le minuteur en pause de la ligne N reprendre à partir de son temps restant
  restart     redémarre le minuteur de la ligne N avec toute sa durée, qu’il tourne, soit en pause ou fini

  --row N               la ligne du minuteur dans la liste, à partir de 0&#xa0;; pour &quot;add&quot;, la ligne qu’il aura
                        (le nombre de minuteurs de la liste), là où il va aussi sans --row
  --title T             le nom du minuteur, l’infobulle de sa fenêtre, {maxTitle} caractères au plus (nouveau
                        minuteur&#xa0;: &quot;Untitled Timer&quot;)
  --duration H:MM:SS    le temps à décompter&#xa0;; les heures peuvent avoir autant de chiffres que voulu
                        (nouveau minuteur&#xa0;: 00:00:00)
  --until EVENT         le temps d’ici au prochain moment de l’événement, au lieu de --duration&#xa0;; EVENT
                        comme pour tindral-clock next&#xa0;: {events}
  --ic, --ooc           compter des secondes IC, 45/11 par seconde réelle, ou des secondes réelles (nouveau
                        minuteur&#xa0;: réelles)
  --repeat, --no-repeat à la fin, le minuteur redémarre aussitôt, tour après tour, ou il s’arrête (nouveau
                        minuteur&#xa0;: il s’arrête)
  --color &apos;#RRGGBB&apos;     la couleur de la fenêtre (nouveau minuteur&#xa0;: blanc, #ffffff)
  --transparency X      l’opacité de la fenêtre, de 0 (invisible) à 1 (opaque) (nouveau minuteur&#xa0;: 0.7)
  --json                pour &quot;list&quot;&#xa0;: du JSON au lieu de lignes
  --help                ce texte

Chaque commande qui modifie la liste le dit avec la ligne du minuteur (&quot;Minuteur 2 ajouté.&quot;). Les options
prennent leur valeur dans l’argument suivant ou après &apos;=&apos; (--row=0). Une ligne sans minuteur est refusée avec
le code de sortie 2, et rien n’est enregistré.
</translation>
    </message>
    <message>
        <source>--row: &apos;%1&apos; is not a position in the timer list (0, 1, 2 ...)</source>
        <translation>--row&#xa0;: &apos;%1&apos; n’est pas une position dans la liste des minuteurs (0, 1, 2…)</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; has minutes or seconds above 59</source>
        <translation>--duration&#xa0;: &apos;%1&apos; a des minutes ou des secondes au-delà de 59</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; is not of the form H:MM:SS</source>
        <translation>--duration&#xa0;: &apos;%1&apos; n’est pas de la forme H:MM:SS</translation>
    </message>
    <message>
        <source>--duration: &apos;%1&apos; is longer than 1193046:28:15</source>
        <translation>--duration&#xa0;: &apos;%1&apos; dépasse 1193046:28:15</translation>
    </message>
    <message>
        <source>--color: &apos;%1&apos; is not a colour of the form #RRGGBB</source>
        <translation>--color&#xa0;: &apos;%1&apos; n’est pas une couleur de la forme #RRGGBB</translation>
    </message>
    <message>
        <source>--transparency: &apos;%1&apos; is not a number</source>
        <translation>--transparency&#xa0;: &apos;%1&apos; n’est pas un nombre</translation>
    </message>
    <message>
        <source>--transparency: %1 is outside 0 to 1</source>
        <translation>--transparency&#xa0;: %1 n’est pas entre 0 et 1</translation>
    </message>
    <message>
        <source>list: %1 does not apply, only --json</source>
        <translation>list&#xa0;: %1 ne s’applique pas, seulement --json</translation>
    </message>
    <message>
        <source>%1: --json applies to list only</source>
        <translation>%1&#xa0;: --json ne s’applique qu’à list</translation>
    </message>
    <message>
        <source>%1: %2 does not apply, only --row</source>
        <translation>%1&#xa0;: %2 ne s’applique pas, seulement --row</translation>
    </message>
    <message>
        <source>list, add, change, remove, pause, resume or restart (see --help)</source>
        <translation>list, add, change, remove, pause, resume ou restart (voir --help)</translation>
    </message>
    <message>
        <source>name a command: %1</source>
        <translation>nommez une commande&#xa0;: %1</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;: %2</source>
        <translation>commande inconnue &apos;%1&apos;&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos; (see --help)</source>
        <translation>%1&#xa0;: argument inattendu &apos;%2&apos; (voir --help)</translation>
    </message>
    <message>
        <source>%1: unknown option &apos;%2&apos; (see --help)</source>
        <translation>%1&#xa0;: option inconnue &apos;%2&apos; (voir --help)</translation>
    </message>
    <message>
        <source>%1: --row is needed</source>
        <translation>%1&#xa0;: --row est nécessaire</translation>
    </message>
    <message>
        <source>%1: give --duration or --until, not both</source>
        <translation>%1&#xa0;: donnez --duration ou --until, pas les deux</translation>
    </message>
    <message>
        <source>there is no timer at row %1: the list is empty</source>
        <translation>il n’y a pas de minuteur à la ligne %1&#xa0;: la liste est vide</translation>
    </message>
    <message>
        <source>there is no timer at row %1: the list holds %2, at rows 0 to %3</source>
        <translation>il n’y a pas de minuteur à la ligne %1&#xa0;: la liste en contient %2, aux lignes 0 à %3</translation>
    </message>
    <message>
        <source>Added timer %1.</source>
        <translation>Minuteur %1 ajouté.</translation>
    </message>
    <message>
        <source>Changed timer %1.</source>
        <translation>Minuteur %1 modifié.</translation>
    </message>
    <message>
        <source>Removed timer %1.</source>
        <translation>Minuteur %1 supprimé.</translation>
    </message>
    <message>
        <source>Paused timer %1.</source>
        <translation>Minuteur %1 mis en pause.</translation>
    </message>
    <message>
        <source>Resumed timer %1.</source>
        <translation>Minuteur %1 repris.</translation>
    </message>
    <message>
        <source>Restarted timer %1.</source>
        <translation>Minuteur %1 redémarré.</translation>
    </message>
    <message>
        <source>add: --row %1 is not the next row: the list holds %2, so a new timer goes to row %2</source>
        <translation>add&#xa0;: --row %1 n’est pas la ligne suivante&#xa0;: la liste en contient %2, un nouveau minuteur va donc à la ligne %2</translation>
    </message>
    <message>
        <source>stored; %1 was not sent, so a running program sees it only when it reads the list again</source>
        <translation>enregistré&#xa0;; %1 n’a pas été envoyé, un programme lancé ne le verra donc qu’en relisant la liste</translation>
    </message>
</context>
</TS>
