<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ApplicationDeligate</name>
    <message>
        <source>About Tindral</source>
        <translation>À propos de Tindral</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>Quit Tindral</source>
        <translation>Quitter Tindral</translation>
    </message>
    <message>
        <source>Version %1
Kestmoor&apos;s clock on your desktop.</source>
        <extracomment>%1 is the version, such as 2.1</extracomment>
        <translation>Version %1
L’horloge de Kestmoor sur votre bureau.</translation>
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
        <translation>Usage : Tindral [--timers | --timer ROW | --alerts] [--help | --version]
L’horloge de Kestmoor dans une fenêtre : la date et l’heure, le soleil, la lune, le zodiaque et le Coliseum,
le calendrier d’une saison, des minuteurs, des alertes aux événements du jeu, des conversions entre temps réel
et temps du jeu.

  --timers      ouvrir le volet Minuteurs/Alertes, aux minuteurs
  --timer ROW   de même, avec le minuteur de la ligne ROW sélectionné (0 pour le premier)
  --alerts      ouvrir le volet Minuteurs/Alertes, aux alertes
  -h, --help    afficher cette aide et quitter
  --version     afficher la version et quitter

Un seul Tindral tourne à la fois : un deuxième lancement ramène la fenêtre ouverte au premier plan. Tindral
prend la plateforme du bureau (Wayland dans une session Wayland) ; QT_QPA_PLATFORM en choisit une autre.
</translation>
    </message>
</context>
<context>
    <name>ToolbarCatalogue</name>
    <message>
        <source>Date/Time</source>
        <translation>Date/Heure</translation>
    </message>
    <message>
        <source>Displays the date/time and other information.</source>
        <translation>Affiche la date, l’heure et d’autres informations.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Displays a calendar.</source>
        <translation>Affiche un calendrier.</translation>
    </message>
    <message>
        <source>Timers/Alerts</source>
        <translation>Minuteurs/Alertes</translation>
    </message>
    <message>
        <source>Configure timers/alerts for specified times/events.</source>
        <translation>Configurer minuteurs et alertes pour des heures et des événements.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Conversion utilities.</source>
        <translation>Outils de conversion.</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Flexible Space</source>
        <translation>Espace flexible</translation>
    </message>
</context>
<context>
    <name>alertController</name>
    <message>
        <source>Not added: %1.</source>
        <extracomment>%1 is why, such as: the lead needs a whole number of minutes from 0 to 1440</extracomment>
        <translation>Non ajoutée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not changed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Non modifiée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Entry %1 cannot be read: %2. Change replaces it; Delete removes it.</source>
        <extracomment>%1 is the entry number in the list, %2 why it cannot be read</extracomment>
        <translation>L’entrée %1 est illisible&#xa0;: %2. «&#xa0;Modifier&#xa0;» la remplace, «&#xa0;Supprimer&#xa0;» l’enlève.</translation>
    </message>
    <message>
        <source>Entry %1: %2.</source>
        <extracomment>%1 is the entry number in the list, %2 what is wrong with it</extracomment>
        <translation>Entrée %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The settings file could not be written: the companion keeps the former list.</source>
        <translation>Le fichier de réglages n’a pas pu être écrit&#xa0;: le compagnon garde l’ancienne liste.</translation>
    </message>
    <message>
        <source>%1: the alert was changed or deleted elsewhere meanwhile; the list shows it as it is now.</source>
        <extracomment>%1 is Not deleted or Not changed</extracomment>
        <translation>%1&#xa0;: l’alerte a été modifiée ou supprimée ailleurs entre-temps&#xa0;; la liste la montre telle qu’elle est.</translation>
    </message>
    <message>
        <source>Not deleted</source>
        <translation>Non supprimée</translation>
    </message>
    <message>
        <source>Not changed</source>
        <translation>Non modifiée</translation>
    </message>
    <message>
        <source>Not added: the list holds %1 alerts now, the most the menu bar companion keeps.</source>
        <extracomment>%1 is the largest number of alerts, 100</extracomment>
        <translation>Non ajoutée&#xa0;: la liste compte %1 alertes, le maximum que garde le compagnon de la barre de menus.</translation>
    </message>
    <message>
        <source>No more alerts</source>
        <translation>Plus d’autres alertes</translation>
    </message>
    <message>
        <source>The list holds %1 alerts, the most the menu bar companion keeps. Delete one to add another.</source>
        <extracomment>%1 is the largest number of alerts, 100</extracomment>
        <translation>La liste compte %1 alertes, le maximum que garde le compagnon de la barre de menus. Supprimez-en une pour en ajouter une autre.</translation>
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
        <translation>l’avance doit être un nombre entier de minutes de 0 à %1</translation>
    </message>
    <message>
        <source>the lunar day needs a day from 1 to 28</source>
        <translation>le jour lunaire doit être un jour de 1 à 28</translation>
    </message>
</context>
<context>
    <name>alertPart</name>
    <message>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
    <message>
        <source>One row per alert. Delete or Backspace removes the selected alert.</source>
        <translation>Une ligne par alerte. Suppr ou Retour arrière supprime l’alerte choisie.</translation>
    </message>
    <message>
        <source>Event:</source>
        <translation>Événement&#xa0;:</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>The in-game event the alert is for</source>
        <translation>L’événement du jeu auquel l’alerte se rapporte</translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation>Heure IC&#xa0;:</translation>
    </message>
    <message>
        <source>IC time</source>
        <translation>Heure IC</translation>
    </message>
    <message>
        <source>The IC time of day as HH:MM, 00:00 to 23:59</source>
        <translation>L’heure IC sous la forme HH:MM, de 00:00 à 23:59</translation>
    </message>
    <message>
        <source>Lunar day:</source>
        <translation>Jour lunaire&#xa0;:</translation>
    </message>
    <message>
        <source>Lunar day</source>
        <translation>Jour lunaire</translation>
    </message>
    <message>
        <source>The day of the lunar cycle, 1 to 28; 15 is the full moon</source>
        <translation>Le jour du cycle lunaire, de 1 à 28&#xa0;; 15 est la pleine lune</translation>
    </message>
    <message>
        <source>Lead:</source>
        <translation>Avance&#xa0;:</translation>
    </message>
    <message>
        <source>Lead</source>
        <translation>Avance</translation>
    </message>
    <message>
        <source>Real minutes before the event, 0 to 1440</source>
        <translation>Minutes réelles avant l’événement, de 0 à 1440</translation>
    </message>
    <message>
        <source> real minutes</source>
        <translation> minutes réelles</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>The alert turns itself off after it has been told</source>
        <translation>L’alerte se désactive une fois annoncée</translation>
    </message>
    <message>
        <source>Every time</source>
        <translation>Chaque fois</translation>
    </message>
    <message>
        <source>The alert is told every time the event comes</source>
        <translation>L’alerte est annoncée chaque fois que l’événement arrive</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Off keeps the alert in the list without telling it</source>
        <translation>Désactivée, l’alerte reste dans la liste sans être annoncée</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note&#xa0;:</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Optional words for the notification</source>
        <translation>Quelques mots pour la notification, si vous voulez</translation>
    </message>
    <message>
        <source>Return adds an alert, or changes the selected one</source>
        <translation>Entrée ajoute une alerte ou modifie celle choisie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>alertTableModel</name>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Lead</source>
        <extracomment>the column of how many real minutes before the event an alert comes</extracomment>
        <translation>Avance</translation>
    </message>
    <message>
        <source>Repeats</source>
        <extracomment>the column of whether an alert comes once or every time</extracomment>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>the column of whether an alert is switched on</extracomment>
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
        <translation>%1, jour %2 de %3, %4</translation>
    </message>
    <message>
        <source>New Sign: %1</source>
        <extracomment>%1 is the zodiac sign that begins on the day</extracomment>
        <translation>Nouveau signe&#xa0;: %1</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Begins at %1</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Commence le %1</translation>
    </message>
    <message>
        <source>Ends at %1</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Finit le %1</translation>
    </message>
    <message>
        <source>Sunrise at %1 (%2)</source>
        <extracomment>%1 is the IC time, %2 the real local time</extracomment>
        <translation>Lever du soleil à %1 (%2)</translation>
    </message>
    <message>
        <source>Sunset at %1 (%2)</source>
        <extracomment>%1 is the IC time, %2 the real local time</extracomment>
        <translation>Coucher du soleil à %1 (%2)</translation>
    </message>
    <message>
        <source>Full moon mark, a disc</source>
        <translation>Marque de pleine lune, un disque</translation>
    </message>
    <message>
        <source>Coliseum mark, a square</source>
        <translation>Marque du Coliseum, un carré</translation>
    </message>
    <message>
        <source>New sign mark, a diamond</source>
        <translation>Marque de nouveau signe, un losange</translation>
    </message>
</context>
<context>
    <name>calendarPane</name>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>Previous season</source>
        <translation>Saison précédente</translation>
    </message>
    <message>
        <source>The season before (Page Up)</source>
        <translation>La saison d’avant (Page préc.)</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Back to today (Home)</source>
        <translation>Retour à aujourd’hui (Début)</translation>
    </message>
    <message>
        <source>Next season</source>
        <translation>Saison suivante</translation>
    </message>
    <message>
        <source>The season after (Page Down)</source>
        <translation>La saison d’après (Page suiv.)</translation>
    </message>
    <message>
        <source>Days of the season</source>
        <translation>Jours de la saison</translation>
    </message>
    <message>
        <source>In real local time</source>
        <translation>En heure locale réelle</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Moon and stars</source>
        <translation>Lune et étoiles</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Marques</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Pleine lune</translation>
    </message>
    <message>
        <source>Coliseum opens at 19:00</source>
        <translation>Le Coliseum ouvre à 19:00</translation>
    </message>
    <message>
        <source>First day of a new sign</source>
        <translation>Premier jour d’un nouveau signe</translation>
    </message>
    <message>
        <source>Today is framed.</source>
        <translation>Aujourd’hui est encadré.</translation>
    </message>
</context>
<context>
    <name>companionLauncher</name>
    <message>
        <source>Problem launching menu</source>
        <translation>Problème au lancement du menu</translation>
    </message>
    <message>
        <source>There was a problem finding the Tindral Menu
Error: %1</source>
        <extracomment>%1 is the error number</extracomment>
        <translation>Le menu Tindral est introuvable
Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>There was a problem launching the Tindral Menu
Error: %1</source>
        <extracomment>%1 is the error number</extracomment>
        <translation>Le menu Tindral n’a pas pu être lancé
Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ah well</source>
        <extracomment>the only button of the message that the companion could not be started</extracomment>
        <translation>Tant pis</translation>
    </message>
</context>
<context>
    <name>conversionController</name>
    <message>
        <source>That was at %1, real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>C’était le %1, en temps réel.</translation>
    </message>
    <message>
        <source>That is now, %1 real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>C’est maintenant, %1 en temps réel.</translation>
    </message>
    <message>
        <source>That will be at %1, real time.</source>
        <extracomment>%1 is a real local date and time</extracomment>
        <translation>Ce sera le %1, en temps réel.</translation>
    </message>
    <message>
        <source>%1 comes next at %2, real time.</source>
        <extracomment>%1 is an IC time of day, %2 a real local date and time</extracomment>
        <translation>%1 revient le %2, en temps réel.</translation>
    </message>
    <message>
        <source>= %1 of IC time</source>
        <extracomment>%1 is a length of time, such as 0:04:05</extracomment>
        <translation>= %1 en temps IC</translation>
    </message>
    <message>
        <source>= %1 of real time</source>
        <extracomment>%1 is a length of time, such as 0:01:00</extracomment>
        <translation>= %1 en temps réel</translation>
    </message>
    <message>
        <source>%1 (%2), or %3 (%4)</source>
        <extracomment>a local time the clock shows twice: %1 and %3 are IC times, %2 and %4 the offsets from UTC, such as +02:00</extracomment>
        <translation>%1 (%2) ou %3 (%4)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: write HH:MM or HH:MM:SS</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’est pas une heure&#xa0;: écrivez HH:MM ou HH:MM:SS</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time: write HH:MM</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’est pas une heure&#xa0;: écrivez HH:MM</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a length of time: write H:MM:SS or H:MM</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>«&#xa0;%1&#xa0;» n’est pas une durée&#xa0;: écrivez H:MM:SS ou H:MM</translation>
    </message>
    <message>
        <source>Hour %1 is not an hour of the day (0 to 23)</source>
        <translation>L’heure %1 n’est pas une heure du jour (0 à 23)</translation>
    </message>
    <message>
        <source>Hour %1 is not an hour of the 12-hour clock (1 to 12)</source>
        <translation>L’heure %1 n’est pas une heure du cadran de 12 heures (1 à 12)</translation>
    </message>
    <message>
        <source>Minute %1 is not a minute (0 to 59)</source>
        <translation>La minute %1 n’est pas une minute (0 à 59)</translation>
    </message>
    <message>
        <source>Second %1 is not a second (0 to 59)</source>
        <translation>La seconde %1 n’est pas une seconde (0 à 59)</translation>
    </message>
    <message>
        <source>Year %1 is before year 0</source>
        <translation>L’année %1 est avant l’année 0</translation>
    </message>
    <message>
        <source>Year %1 is past the last year the clock counts (2147483646)</source>
        <translation>L’année %1 est après la dernière année de l’horloge (2147483646)</translation>
    </message>
    <message>
        <source>Day %1 is not a day of the year (1 to 360)</source>
        <translation>Le jour %1 n’est pas un jour de l’année (1 à 360)</translation>
    </message>
    <message>
        <source>Day %1 is not a day of %2 (1 to 90)</source>
        <extracomment>%1 is the day typed, %2 a season: Winter, Spring, Summer or Autumn</extracomment>
        <translation>Le jour %1 n’est pas un jour de %2 (1 à 90)</translation>
    </message>
    <message>
        <source>%1 is not a time within one IC day</source>
        <extracomment>%1 is what was typed</extracomment>
        <translation>%1 n’est pas une heure d’un jour IC</translation>
    </message>
    <message>
        <source>%1 does not exist in the local time zone (a change of the clock skips it)</source>
        <extracomment>%1 is the real date and time typed</extracomment>
        <translation>%1 n’existe pas dans le fuseau local (un changement d’heure le saute)</translation>
    </message>
    <message>
        <source>No answer</source>
        <extracomment>the accessible name of an empty answer line</extracomment>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>No problem</source>
        <extracomment>the accessible name of an empty problem line</extracomment>
        <translation>Aucun problème</translation>
    </message>
</context>
<context>
    <name>conversionPane</name>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Real time to IC time</source>
        <translation>Temps réel vers temps IC</translation>
    </message>
    <message>
        <source>Real &amp;date and time:</source>
        <translation>&amp;Date et heure réelles&#xa0;:</translation>
    </message>
    <message>
        <source>Real date and time:</source>
        <translation>Date et heure réelles&#xa0;:</translation>
    </message>
    <message>
        <source>Real date and time</source>
        <translation>Date et heure réelles</translation>
    </message>
    <message>
        <source>A real local date and time, in your date and time formats</source>
        <translation>Une date et une heure locales réelles, dans vos formats</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>Real date and time now</source>
        <translation>Date et heure réelles maintenant</translation>
    </message>
    <message>
        <source>No problem</source>
        <translation>Aucun problème</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>The IC weekday, time and date of the real moment</source>
        <translation>Le jour IC, l’heure et la date du moment réel</translation>
    </message>
    <message>
        <source>IC date and time to real time</source>
        <translation>Date et heure IC vers temps réel</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Année&#xa0;:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Année&#xa0;:</translation>
    </message>
    <message>
        <source>IC year</source>
        <translation>Année IC</translation>
    </message>
    <message>
        <source>The IC year, 0 or later</source>
        <translation>L’année IC, 0 ou après</translation>
    </message>
    <message>
        <source>D&amp;ay:</source>
        <translation>&amp;Jour&#xa0;:</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>Jour&#xa0;:</translation>
    </message>
    <message>
        <source>IC day</source>
        <translation>Jour IC</translation>
    </message>
    <message>
        <source>The day of the IC year (1 to 360) or of the season (1 to 90)</source>
        <translation>Le jour de l’année IC (1 à 360) ou de la saison (1 à 90)</translation>
    </message>
    <message>
        <source>Day counted in</source>
        <translation>Jour compté dans</translation>
    </message>
    <message>
        <source>Whether the day is counted in the year or in a season</source>
        <translation>Si le jour est compté dans l’année ou dans une saison</translation>
    </message>
    <message>
        <source>of the year</source>
        <translation>de l’année</translation>
    </message>
    <message>
        <source>of Winter</source>
        <translation>de Winter</translation>
    </message>
    <message>
        <source>of Spring</source>
        <translation>de Spring</translation>
    </message>
    <message>
        <source>of Summer</source>
        <translation>de Summer</translation>
    </message>
    <message>
        <source>of Autumn</source>
        <translation>d’Autumn</translation>
    </message>
    <message>
        <source>IC &amp;time:</source>
        <translation>&amp;Heure IC&#xa0;:</translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation>Heure IC&#xa0;:</translation>
    </message>
    <message>
        <source>IC time</source>
        <translation>Heure IC</translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM or HH:MM:SS</source>
        <translation>Une heure IC, sous la forme HH:MM ou HH:MM:SS</translation>
    </message>
    <message>
        <source>IC date and time now</source>
        <translation>Date et heure IC maintenant</translation>
    </message>
    <message>
        <source>The real local moment of the IC date and time, and whether it is past</source>
        <translation>Le moment local réel de la date et de l’heure IC, et s’il est passé</translation>
    </message>
    <message>
        <source>Next time the IC clock shows</source>
        <translation>Prochaine fois que l’horloge IC affiche</translation>
    </message>
    <message>
        <source>IC time of da&amp;y:</source>
        <translation>Heure IC d&amp;u jour&#xa0;:</translation>
    </message>
    <message>
        <source>IC time of day:</source>
        <translation>Heure IC du jour&#xa0;:</translation>
    </message>
    <message>
        <source>IC time of day</source>
        <translation>Heure IC du jour</translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM</source>
        <translation>Une heure IC, sous la forme HH:MM</translation>
    </message>
    <message>
        <source>The next real local moment the IC clock shows that time</source>
        <translation>Le prochain moment local réel où l’horloge IC affiche cette heure</translation>
    </message>
    <message>
        <source>Lengths of time (45 IC seconds for every 11 real seconds)</source>
        <translation>Durées (45 secondes IC pour 11 secondes réelles)</translation>
    </message>
    <message>
        <source>&amp;Real length:</source>
        <translation>Durée &amp;réelle&#xa0;:</translation>
    </message>
    <message>
        <source>Real length:</source>
        <translation>Durée réelle&#xa0;:</translation>
    </message>
    <message>
        <source>Real length</source>
        <translation>Durée réelle</translation>
    </message>
    <message>
        <source>A real length of time, as H:MM:SS or H:MM</source>
        <translation>Une durée réelle, sous la forme H:MM:SS ou H:MM</translation>
    </message>
    <message>
        <source>The same length in IC time</source>
        <translation>La même durée en temps IC</translation>
    </message>
    <message>
        <source>&amp;IC length:</source>
        <translation>Durée &amp;IC&#xa0;:</translation>
    </message>
    <message>
        <source>IC length:</source>
        <translation>Durée IC&#xa0;:</translation>
    </message>
    <message>
        <source>IC length</source>
        <translation>Durée IC</translation>
    </message>
    <message>
        <source>An IC length of time, as H:MM:SS or H:MM</source>
        <translation>Une durée IC, sous la forme H:MM:SS ou H:MM</translation>
    </message>
    <message>
        <source>The same length in real time</source>
        <translation>La même durée en temps réel</translation>
    </message>
</context>
<context>
    <name>customizeToolbar</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Personnaliser la barre d’outils</translation>
    </message>
    <message>
        <source>Drag items from here into the toolbar below to add them, within the toolbar to reorder them, and back up here to remove them. Or choose an item and use the buttons.</source>
        <translation>Faites glisser des éléments d’ici vers la barre d’outils ci-dessous pour les ajouter, dans la barre pour les réordonner, et de retour ici pour les retirer. Ou choisissez un élément et utilisez les boutons.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Items you can add&lt;/b&gt;</source>
        <translation>&lt;b&gt;Éléments à ajouter&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Items you can add</source>
        <translation>Éléments à ajouter</translation>
    </message>
    <message>
        <source>&lt;b&gt;The toolbar, in order&lt;/b&gt;</source>
        <translation>&lt;b&gt;La barre d’outils, dans l’ordre&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The toolbar, in order</source>
        <translation>La barre d’outils, dans l’ordre</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Adds the chosen item to the toolbar, after its chosen item.</source>
        <translation>Ajoute l’élément choisi à la barre d’outils, après l’élément choisi de celle-ci.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Removes the chosen item from the toolbar.</source>
        <translation>Retire l’élément choisi de la barre d’outils.</translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation>Vers la &amp;gauche</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Vers la gauche</translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the left.</source>
        <translation>Déplace l’élément choisi d’une place vers la gauche.</translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation>Vers la &amp;droite</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Vers la droite</translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the right.</source>
        <translation>Déplace l’élément choisi d’une place vers la droite.</translation>
    </message>
    <message>
        <source>Use &amp;Small Size</source>
        <translation>&amp;Petite taille</translation>
    </message>
    <message>
        <source>Use Small Size</source>
        <translation>Petite taille</translation>
    </message>
    <message>
        <source>Smaller pictures in the toolbar.</source>
        <translation>Des images plus petites dans la barre d’outils.</translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation>Rétablir les &amp;valeurs par défaut</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Puts the toolbar&apos;s default items back.</source>
        <translation>Remet les éléments par défaut de la barre d’outils.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Closes this sheet; the toolbar keeps its changes.</source>
        <translation>Ferme cette feuille&#xa0;; la barre d’outils garde ses changements.</translation>
    </message>
</context>
<context>
    <name>dateTimeController</name>
    <message>
        <source>Constellation of %1</source>
        <extracomment>%1 is the zodiac sign</extracomment>
        <translation>Constellation de %1</translation>
    </message>
</context>
<context>
    <name>dateTimePane</name>
    <message>
        <source>Date/Time</source>
        <translation>Date/Heure</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Sunrise and sunset</source>
        <translation>Lever et coucher du soleil</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Zodiac</source>
        <translation>Zodiaque</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Lune</translation>
    </message>
</context>
<context>
    <name>eventPicker</name>
    <message>
        <source>IC time</source>
        <translation>Heure IC</translation>
    </message>
    <message>
        <source>Lunar day</source>
        <translation>Jour lunaire</translation>
    </message>
    <message>
        <source>write the IC time as HH:MM</source>
        <translation>écrivez l’heure IC sous la forme HH:MM</translation>
    </message>
    <message>
        <source>hour %1 is not an hour of the day (0 to 23)</source>
        <extracomment>%1 is the hour typed</extracomment>
        <translation>l’heure %1 n’est pas une heure du jour (0 à 23)</translation>
    </message>
    <message>
        <source>minute %1 is not a minute (0 to 59)</source>
        <extracomment>%1 is the minute typed</extracomment>
        <translation>la minute %1 n’est pas une minute (0 à 59)</translation>
    </message>
</context>
<context>
    <name>loadPane</name>
    <message>
        <source>Loading pane</source>
        <translation>Chargement du volet</translation>
    </message>
    <message>
        <source>The chosen pane&apos;s picture</source>
        <translation>L’image du volet choisi</translation>
    </message>
</context>
<context>
    <name>mainWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
</context>
<context>
    <name>mainWindowController</name>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Customize Toolbar…</source>
        <translation>Personnaliser la barre d’outils…</translation>
    </message>
    <message>
        <source>Use Small Size</source>
        <translation>Petite taille</translation>
    </message>
    <message>
        <source>More Items</source>
        <extracomment>the accessible name of the button that shows the toolbar items a narrow window has no room for</extracomment>
        <translation>Plus d’éléments</translation>
    </message>
    <message>
        <source>Panes</source>
        <extracomment>the toolbar&apos;s accessible name: its items choose the pane the window shows</extracomment>
        <translation>Volets</translation>
    </message>
</context>
<context>
    <name>panePicture</name>
    <message>
        <source>%1 moon, day %2</source>
        <extracomment>%1 is the lunar phase, such as Waxing Gibbous; %2 the day of the lunar cycle</extracomment>
        <translation>Lune %1, jour %2</translation>
    </message>
    <message>
        <source>%1, day %2</source>
        <extracomment>%1 is a phase that names the moon itself, such as Full Moon; %2 the day of the lunar cycle</extracomment>
        <translation>%1, jour %2</translation>
    </message>
</context>
<context>
    <name>preferencesController</name>
    <message>
        <source>Sound file…</source>
        <translation>Fichier son…</translation>
    </message>
    <message>
        <source>Sound file: %1</source>
        <extracomment>%1 is the sound file&apos;s name</extracomment>
        <translation>Fichier son&#xa0;: %1</translation>
    </message>
    <message>
        <source>Choose a Sound</source>
        <translation>Choisir un son</translation>
    </message>
    <message>
        <source>Sounds (*.oga *.ogg *.wav);;All files (*)</source>
        <extracomment>the file dialog&apos;s filters: keep the patterns in brackets</extracomment>
        <translation>Sons (*.oga *.ogg *.wav);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Sound preview</source>
        <extracomment>the name the desktop&apos;s sound mixer shows while a sound is tried</extracomment>
        <translation>Essai du son</translation>
    </message>
</context>
<context>
    <name>preferencesWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Show the Tindral Menu in the menu bar</source>
        <translation>Afficher le menu Tindral dans la barre de menus</translation>
    </message>
    <message>
        <source>Tell me when a timer ends, with a desktop notification</source>
        <translation>Me prévenir de la fin d’un minuteur par une notification</translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation>Afficher les titres des fenêtres de minuteur</translation>
    </message>
    <message>
        <source>Update the clocks every:</source>
        <translation>Mettre à jour les horloges toutes les&#xa0;:</translation>
    </message>
    <message>
        <source>Update the clocks every</source>
        <translation>Mettre à jour les horloges toutes les</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 secondes</translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation>5 secondes</translation>
    </message>
    <message>
        <source>15 seconds</source>
        <translation>15 secondes</translation>
    </message>
    <message>
        <source>IC seconds offset:</source>
        <translation>Décalage IC en secondes&#xa0;:</translation>
    </message>
    <message>
        <source>IC seconds offset</source>
        <translation>Décalage IC en secondes</translation>
    </message>
    <message>
        <source>Whole seconds added to the IC clock, such as -30 or 12</source>
        <translation>Secondes entières ajoutées à l’horloge IC, par exemple -30 ou 12</translation>
    </message>
    <message>
        <source>Sounds and full-screen games</source>
        <translation>Sons et jeux en plein écran</translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end:</source>
        <translation>Son à la fin d’un minuteur&#xa0;:</translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end</source>
        <translation>Son à la fin d’un minuteur</translation>
    </message>
    <message>
        <source>Alarm clock</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <source>Sound file…</source>
        <translation>Fichier son…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Keep ringing until I stop it</source>
        <translation>Sonner jusqu’à ce que je l’arrête</translation>
    </message>
    <message>
        <source>Show a timer&apos;s end over full-screen windows</source>
        <translation>Afficher la fin d’un minuteur par-dessus le plein écran</translation>
    </message>
    <message>
        <source>Sound at an alert:</source>
        <translation>Son d’une alerte&#xa0;:</translation>
    </message>
    <message>
        <source>Sound at an alert</source>
        <translation>Son d’une alerte</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Show alerts over full-screen windows</source>
        <translation>Afficher les alertes par-dessus le plein écran</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Last Check: Version Unknown</source>
        <translation>Dernière vérification&#xa0;: version inconnue</translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation>Date inconnue</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue&#xa0;:</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>the desktop&apos;s</source>
        <translation>celle du bureau</translation>
    </message>
    <message>
        <source>The new language is spoken from the next start of Tindral and its menu.</source>
        <translation>La nouvelle langue s’applique au prochain démarrage de Tindral et de son menu.</translation>
    </message>
</context>
<context>
    <name>timerAlertPane</name>
    <message>
        <source>Timers/Alerts</source>
        <translation>Minuteurs/Alertes</translation>
    </message>
    <message>
        <source>Timers and alerts</source>
        <translation>Minuteurs et alertes</translation>
    </message>
    <message>
        <source>Control+Tab shows the next page, Control+Shift+Tab the one before</source>
        <translation>Ctrl+Tab affiche la page suivante, Ctrl+Maj+Tab la précédente</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Minuteurs</translation>
    </message>
    <message>
        <source>One row per timer. Delete or Backspace removes the selected timer.</source>
        <translation>Une ligne par minuteur. Suppr ou Retour arrière supprime le minuteur choisi.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fini</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Untitled Timer</source>
        <translation>Minuteur sans titre</translation>
    </message>
    <message>
        <source>Return adds a timer, or changes the selected one</source>
        <translation>Entrée ajoute un minuteur ou modifie celui choisi</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Step the duration</source>
        <translation>Ajuster la durée</translation>
    </message>
    <message>
        <source>Up and Down change the selected part of the duration by one</source>
        <translation>Haut et Bas changent d’une unité la partie choisie de la durée</translation>
    </message>
    <message>
        <source>One hour, minute or second more or less, by the part selected in the duration</source>
        <translation>Une heure, minute ou seconde de plus ou de moins, selon la partie choisie de la durée</translation>
    </message>
    <message>
        <source>How long the in-game duration lasts in real time</source>
        <translation>Combien de temps réel dure la durée du jeu</translation>
    </message>
    <message>
        <source>Until:</source>
        <translation>Jusqu’à&#xa0;:</translation>
    </message>
    <message>
        <source>Until</source>
        <translation>Jusqu’à</translation>
    </message>
    <message>
        <source>Until an event</source>
        <translation>Jusqu’à un événement</translation>
    </message>
    <message>
        <source>No event keeps the duration; an event makes it the time until the event&apos;s next moment, taken at Add or Change</source>
        <translation>«&#xa0;Aucun événement&#xa0;» garde la durée&#xa0;; un événement en fait le temps jusqu’à son prochain moment, pris à «&#xa0;Ajouter&#xa0;» ou «&#xa0;Modifier&#xa0;»</translation>
    </message>
    <message>
        <source>Count down until the next moment of an in-game event instead</source>
        <translation>Compter plutôt jusqu’au prochain moment d’un événement du jeu</translation>
    </message>
    <message>
        <source>Until IC time</source>
        <translation>Jusqu’à l’heure IC</translation>
    </message>
    <message>
        <source>The IC time of day, HH:MM</source>
        <translation>L’heure IC du jour, HH:MM</translation>
    </message>
    <message>
        <source>Until lunar day</source>
        <translation>Jusqu’au jour lunaire</translation>
    </message>
    <message>
        <source>The lunar day, 1 to 28</source>
        <translation>Le jour lunaire, de 1 à 28</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Couleur&#xa0;:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Window colour</source>
        <translation>Couleur de la fenêtre</translation>
    </message>
    <message>
        <source>The colour of the timer&apos;s window</source>
        <translation>La couleur de la fenêtre du minuteur</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité&#xa0;:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Window opacity</source>
        <translation>Opacité de la fenêtre</translation>
    </message>
    <message>
        <source>From invisible (0.0) to opaque (1.0)</source>
        <translation>D’invisible (0.0) à opaque (1.0)</translation>
    </message>
    <message>
        <source>Time kind</source>
        <translation>Type de temps</translation>
    </message>
    <message>
        <source>In-game time (IC)</source>
        <translation>Jeu (IC)</translation>
    </message>
    <message>
        <source>In-game (IC) time: the countdown runs 45/11 times as fast as real time</source>
        <translation>Temps du jeu (IC)&#xa0;: le compte à rebours va 45/11 fois plus vite que le temps réel</translation>
    </message>
    <message>
        <source>Real time (OOC)</source>
        <translation>Réel (OOC)</translation>
    </message>
    <message>
        <source>Real (OOC) time: the countdown runs as your computer&apos;s clock does</source>
        <translation>Temps réel (OOC)&#xa0;: le compte à rebours suit l’horloge de l’ordinateur</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>At its end the timer is announced and starts again at once</source>
        <translation>À sa fin, le minuteur est annoncé et repart aussitôt</translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation>Afficher les titres des fenêtres de minuteur</translation>
    </message>
    <message>
        <source>Every timer window shows its title above its time; a setting of its own, not of one timer</source>
        <translation>Chaque fenêtre de minuteur affiche son titre au-dessus du temps&#xa0;; un réglage à part, pas celui d’un minuteur</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stops the selected timer where it stands, or lets a paused one count on</source>
        <translation>Arrête le minuteur choisi là où il en est, ou relance un minuteur en pause</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Starts the selected timer again from its whole duration</source>
        <translation>Relance le minuteur choisi depuis sa durée entière</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Alertes</translation>
    </message>
</context>
<context>
    <name>timerController</name>
    <message>
        <source>Timer Window Colour</source>
        <translation>Couleur de la fenêtre du minuteur</translation>
    </message>
    <message>
        <source>%1, opacity %2</source>
        <extracomment>%1 is the colour as #rrggbb, %2 the opacity from 0.00 to 1.00</extracomment>
        <translation>%1, opacité %2</translation>
    </message>
    <message>
        <source>No more timers</source>
        <translation>Plus d’autres minuteurs</translation>
    </message>
    <message>
        <source>%1. Delete one to add another.</source>
        <extracomment>%1 is why the list takes no more, such as: The list holds 100 timers</extracomment>
        <translation>%1. Supprimez-en un pour en ajouter un autre.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Timer list reloaded: it was changed outside this window.</source>
        <translation>Liste des minuteurs rechargée&#xa0;: elle a été modifiée hors de cette fenêtre.</translation>
    </message>
    <message>
        <source>Timer not added: %1.</source>
        <extracomment>%1 is why, such as: the duration is 0</extracomment>
        <translation>Minuteur non ajouté&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Timer not changed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Minuteur non modifié&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Timer not deleted: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Minuteur non supprimé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Timer not paused: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Minuteur non mis en pause&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Timer not resumed: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Minuteur non repris&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Timer not restarted: %1.</source>
        <extracomment>%1 is why</extracomment>
        <translation>Minuteur non relancé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>= %1 s real</source>
        <extracomment>beside an IC duration: its real length in seconds, %1 such as 14.7</extracomment>
        <translation>= %1 s réelles</translation>
    </message>
    <message>
        <source>= %1 real</source>
        <extracomment>beside an IC duration: its real length, %1 such as 0:03:40</extracomment>
        <translation>= %1 réel</translation>
    </message>
    <message>
        <source>Real length</source>
        <extracomment>the accessible name of the real length beside the duration while it is empty</extracomment>
        <translation>Durée réelle</translation>
    </message>
    <message>
        <source>No event</source>
        <extracomment>the first choice of Until: count the duration as set, not until an event</extracomment>
        <translation>Aucun événement</translation>
    </message>
</context>
<context>
    <name>timerField</name>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>%1, %2 selected</source>
        <extracomment>%1 is the duration, such as 0:05:00; %2 the part selected: hours, minutes, seconds or nothing</extracomment>
        <translation>%1, sélection&#xa0;: %2</translation>
    </message>
    <message>
        <source>Click hours, minutes or seconds, or move with Tab and the arrow keys; type digits, or step with Up and Down</source>
        <translation>Cliquez les heures, minutes ou secondes, ou passez de l’une à l’autre avec Tab et les flèches&#xa0;; tapez des chiffres, ou ajustez avec Haut et Bas</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>heures</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>secondes</translation>
    </message>
    <message>
        <source>nothing</source>
        <extracomment>the part of the duration selected, %2 of &quot;%1, %2 selected&quot;</extracomment>
        <translation>rien</translation>
    </message>
</context>
<context>
    <name>timerTableModel</name>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Paused at %1</source>
        <extracomment>%1 is the time left on the paused timer, such as 0:04:30</extracomment>
        <translation>En pause à %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>%1, repeats (round %2)</source>
        <extracomment>%1 is the timer&apos;s state (Running, Paused at …), %2 the number of the round it is in</extracomment>
        <translation>%1, se répète (tour %2)</translation>
    </message>
</context>
<context>
    <name>updateController</name>
    <message>
        <source>Tindral is up-to-date!</source>
        <translation>Tindral est à jour&#xa0;!</translation>
    </message>
    <message>
        <source>Come back again soon +)</source>
        <translation>Revenez bientôt +)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is a new version of Tindral out!</source>
        <translation>Une nouvelle version de Tindral est sortie&#xa0;!</translation>
    </message>
    <message>
        <source>Your version: %1
New version: %2

%3</source>
        <extracomment>%1 is the running version, %2 the new one, %3 the details the server sends</extracomment>
        <translation>Votre version&#xa0;: %1
Nouvelle version&#xa0;: %2

%3</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>the button that opens the download page of a new version</extracomment>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>the button that closes the news of a new version</extracomment>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Tindral was upto date for version %1</source>
        <extracomment>kept as the outcome of the last check and shown after Last Check:; %1 is a version such as 2.1</extracomment>
        <translation>Tindral était à jour en version %1</translation>
    </message>
    <message>
        <source>Tindral was updated to version %1</source>
        <extracomment>kept as the outcome of the last check; %1 is a version</extracomment>
        <translation>Tindral a été mis à jour en version %1</translation>
    </message>
    <message>
        <source>New version %1 was avaliable</source>
        <extracomment>kept as the outcome of the last check; %1 is a version</extracomment>
        <translation>La nouvelle version %1 était disponible</translation>
    </message>
    <message>
        <source>Last Check: %1</source>
        <extracomment>%1 is the outcome of the last check, such as: Tindral was upto date for version 2.1</extracomment>
        <translation>Dernière vérification&#xa0;: %1</translation>
    </message>
    <message>
        <source>Last Check: Version Unknown</source>
        <translation>Dernière vérification&#xa0;: version inconnue</translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation>Date inconnue</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Tindral could not check for updates</source>
        <translation>Tindral n’a pas pu rechercher de mises à jour</translation>
    </message>
    <message>
        <source>Check failed. %1</source>
        <extracomment>kept as the outcome of the last check; %1 is why</extracomment>
        <translation>La vérification a échoué. %1</translation>
    </message>
    <message>
        <source>No update server is set for this build</source>
        <translation>Aucun serveur de mises à jour n’est défini pour cette version</translation>
    </message>
    <message>
        <source>The update server address “%1” is not a web address.</source>
        <extracomment>%1 is the address set</extracomment>
        <translation>L’adresse du serveur de mises à jour «&#xa0;%1&#xa0;» n’est pas une adresse web.</translation>
    </message>
    <message>
        <source>The update server at %1 could not be reached (%2).</source>
        <extracomment>%1 is the server&apos;s address, %2 the network&apos;s error</extracomment>
        <translation>Le serveur de mises à jour %1 est injoignable (%2).</translation>
    </message>
    <message>
        <source>The update server answered “%1 %2” instead of sending the version file.</source>
        <extracomment>%1 is the HTTP status number, %2 its words, such as: 404 Not Found</extracomment>
        <translation>Le serveur de mises à jour a répondu «&#xa0;%1 %2&#xa0;» au lieu d’envoyer le fichier de version.</translation>
    </message>
    <message>
        <source>The update server sent Tindral on to an address it does not follow (%1).</source>
        <extracomment>%1 is the network&apos;s error</extracomment>
        <translation>Le serveur de mises à jour a renvoyé Tindral vers une adresse qu’il ne suit pas (%1).</translation>
    </message>
    <message>
        <source>The version file could not be fetched (%1).</source>
        <extracomment>%1 is the network&apos;s error</extracomment>
        <translation>Le fichier de version n’a pas pu être téléchargé (%1).</translation>
    </message>
    <message>
        <source>The update server did not answer within %1 seconds.</source>
        <extracomment>%1 is a number of seconds, such as 20</extracomment>
        <translation>Le serveur de mises à jour n’a pas répondu en %1 secondes.</translation>
    </message>
    <message>
        <source>The update server sent more than %1 KiB, too much for a version file.</source>
        <extracomment>%1 is a number of KiB</extracomment>
        <translation>Le serveur de mises à jour a envoyé plus de %1 Kio, trop pour un fichier de version.</translation>
    </message>
    <message>
        <source>The version file is not a property list that Tindral can read.</source>
        <translation>Le fichier de version n’est pas une liste de propriétés que Tindral sait lire.</translation>
    </message>
    <message>
        <source>The version file holds %1 instead of a dictionary.</source>
        <extracomment>%1 is what the file holds, such as: a list</extracomment>
        <translation>Le fichier de version contient %1 au lieu d’un dictionnaire.</translation>
    </message>
    <message>
        <source>The version file names no version.</source>
        <translation>Le fichier de version n’indique aucune version.</translation>
    </message>
    <message>
        <source>The version file&apos;s “version” entry is %1, not a string.</source>
        <extracomment>%1 is what the entry is, such as: a number</extracomment>
        <translation>L’entrée «&#xa0;version&#xa0;» du fichier de version est %1, pas un texte.</translation>
    </message>
    <message>
        <source>The version file gives no download address.</source>
        <translation>Le fichier de version ne donne aucune adresse de téléchargement.</translation>
    </message>
    <message>
        <source>The download address “%1” is not a web address, so Tindral cannot open it.</source>
        <extracomment>%1 is the address</extracomment>
        <translation>L’adresse de téléchargement «&#xa0;%1&#xa0;» n’est pas une adresse web, Tindral ne peut pas l’ouvrir.</translation>
    </message>
    <message>
        <source>Tindral could not open the download page</source>
        <translation>Tindral n’a pas pu ouvrir la page de téléchargement</translation>
    </message>
    <message>
        <source>Open %1 in your web browser to download version %2.</source>
        <extracomment>%1 is the download address, %2 the new version</extracomment>
        <translation>Ouvrez %1 dans votre navigateur pour télécharger la version %2.</translation>
    </message>
</context>
</TS>
