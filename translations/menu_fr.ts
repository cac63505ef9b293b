<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Open</source>
        <extracomment>the button of a desktop notice that opens what it tells of</extracomment>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>DesktopStart</name>
    <message>
        <source>lost the X display &quot;%1&quot;: the connection to its server broke, so the program ends.</source>
        <extracomment>%1 the X display&apos;s name, &quot;:0&quot;; the line follows the program&apos;s name and a colon</extracomment>
        <translation>l’affichage X «&#x202f;%1&#x202f;» est perdu&#xa0;: la connexion à son serveur s’est rompue, le programme s’arrête.</translation>
    </message>
</context>
<context>
    <name>TNDAlertList</name>
    <message>
        <source>At %1 IC (%2).</source>
        <extracomment>%1 the event&apos;s IC time of day, %2 its real (OOC) date and time</extracomment>
        <translation>À %1 IC (%2).</translation>
    </message>
    <message>
        <source>At %1 IC (%2). This alert is late.</source>
        <translation>À %1 IC (%2). Ce rappel arrive en retard.</translation>
    </message>
</context>
<context>
    <name>TNDAlertRecord</name>
    <message>
        <source>%1 min</source>
        <extracomment>%1 the number of minutes an alert comes before its event</extracomment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Once</source>
        <extracomment>an alert that is told once, then turned off</extracomment>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Every time</source>
        <extracomment>an alert that is told at every occurrence of its event</extracomment>
        <translation>À chaque fois</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>an alert that is turned on</extracomment>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>an alert that is turned off</extracomment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Lever du soleil</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Coucher du soleil</translation>
    </message>
    <message>
        <source>Full moon start</source>
        <translation>Début de la pleine lune</translation>
    </message>
    <message>
        <source>Full moon noon</source>
        <translation>Midi de la pleine lune</translation>
    </message>
    <message>
        <source>Full moon end</source>
        <translation>Fin de la pleine lune</translation>
    </message>
    <message>
        <source>Coliseum opening</source>
        <extracomment>the weekly opening of the Coliseum (the game&apos;s name for its arena)</extracomment>
        <translation>Ouverture du Coliseum</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Nouvelle lune</translation>
    </message>
    <message>
        <source>IC time %1</source>
        <extracomment>%1 an IC time of day, &quot;19:00&quot;</extracomment>
        <translation>Heure IC %1</translation>
    </message>
    <message>
        <source>Lunar day %1</source>
        <extracomment>%1 a day of the lunar cycle, 1 to 28</extracomment>
        <translation>Jour lunaire %1</translation>
    </message>
</context>
<context>
    <name>TNDAlertStore</name>
    <message>
        <source>Unreadable entry</source>
        <extracomment>the title of an alert whose entry in the settings file cannot be read</extracomment>
        <translation>Entrée illisible</translation>
    </message>
</context>
<context>
    <name>TNDClockTexts</name>
    <message>
        <source>The Sun will rise at %1 (%2)</source>
        <extracomment>%1 the IC time, %2 the real (OOC) date and time</extracomment>
        <translation>Le soleil se lèvera à %1 (%2)</translation>
    </message>
    <message>
        <source>The Sun rose at %1 (%2)</source>
        <translation>Le soleil s’est levé à %1 (%2)</translation>
    </message>
    <message>
        <source>The Sun will fall at %1 (%2)</source>
        <translation>Le soleil se couchera à %1 (%2)</translation>
    </message>
    <message>
        <source>The Sun fell at %1 (%2)</source>
        <translation>Le soleil s’est couché à %1 (%2)</translation>
    </message>
    <message>
        <source>The Sun will set at %1 (%2)</source>
        <translation>Le soleil se couchera à %1 (%2)</translation>
    </message>
    <message>
        <source>The Sun set at %1 (%2)</source>
        <translation>Le soleil s’est couché à %1 (%2)</translation>
    </message>
    <message>
        <source>Next Sunrise will be at %1 (%2)</source>
        <translation>Prochain lever du soleil à %1 (%2)</translation>
    </message>
    <message>
        <source>Next Sunset will be at %1 (%2)</source>
        <translation>Prochain coucher du soleil à %1 (%2)</translation>
    </message>
    <message>
        <source>%1, day %2 of %3, %4</source>
        <extracomment>%1 the game&apos;s weekday, %2 the day of the season, %3 the game&apos;s season, %4 the IC year</extracomment>
        <translation>%1, jour %2 de %3, %4</translation>
    </message>
    <message>
        <source>%1 %2, day %3 of %4, day %5 of the year %6</source>
        <extracomment>%1 the game&apos;s weekday, %2 the IC time, %3 the day of the season, %4 the season, %5 the day of the year, %6 the IC year</extracomment>
        <translation>%1 %2, jour %3 de %4, jour %5 de l’année %6</translation>
    </message>
    <message>
        <source>Dawn/Dusk (%1/%2)</source>
        <extracomment>%1 the IC time of sunrise, %2 of sunset</extracomment>
        <translation>Aube/Crépuscule (%1/%2)</translation>
    </message>
    <message>
        <source>Day %1 of %2</source>
        <extracomment>%1 the day, %2 the game&apos;s zodiac sign</extracomment>
        <translation>Jour %1 de %2</translation>
    </message>
    <message>
        <source>%1 rises in %2 days</source>
        <extracomment>%1 the next zodiac sign, %2 the number of days until it</extracomment>
        <translation>%1 se lève dans %2 jours</translation>
    </message>
    <message>
        <source> %1. Day %2</source>
        <extracomment>%1 the game&apos;s lunar phase name, %2 the day of the lunar cycle; keep the leading space</extracomment>
        <translation> %1. Jour %2</translation>
    </message>
    <message>
        <source>%1, Day %2 in the lunar cycle</source>
        <extracomment>%1 the game&apos;s lunar phase name, %2 the day of the lunar cycle (1 to 28)</extracomment>
        <translation>%1, jour %2 du cycle lunaire</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Jour %1</translation>
    </message>
    <message>
        <source>Today:</source>
        <translation>Aujourd’hui&#xa0;:</translation>
    </message>
    <message>
        <source>Tomorrow:</source>
        <translation>Demain&#xa0;:</translation>
    </message>
    <message>
        <source>Today&apos;s Full Moon:</source>
        <translation>Pleine lune du jour&#xa0;:</translation>
    </message>
    <message>
        <source>Next Full Moon:</source>
        <translation>Prochaine pleine lune&#xa0;:</translation>
    </message>
    <message>
        <source>Full Moon After Next:</source>
        <translation>Pleine lune d’après&#xa0;:</translation>
    </message>
    <message>
        <source>Started at: %1</source>
        <extracomment>%1 the real (OOC) date and time</extracomment>
        <translation>A commencé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Starts at: %1</source>
        <translation>Commence&#xa0;: %1</translation>
    </message>
    <message>
        <source>Noon was at: %1</source>
        <translation>Midi était&#xa0;: %1</translation>
    </message>
    <message>
        <source>Noon is at: %1</source>
        <translation>Midi est&#xa0;: %1</translation>
    </message>
    <message>
        <source>Will end at: %1</source>
        <translation>Finira&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ends at: %1</source>
        <translation>Finit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Coliseum is open now! and next on %1</source>
        <extracomment>%1 the real (OOC) date and time of the next opening; &quot;Coliseum&quot; is the game&apos;s name</extracomment>
        <translation>Le Coliseum est ouvert&#x202f;! Prochaine fois le %1</translation>
    </message>
    <message>
        <source>Coliseum opens at %1</source>
        <extracomment>%1 the real (OOC) date and time; &quot;Coliseum&quot; is the game&apos;s name</extracomment>
        <translation>Le Coliseum ouvre le %1</translation>
    </message>
</context>
<context>
    <name>TNDCompanionNotices</name>
    <message>
        <source>Timer ended</source>
        <translation>Minuteur terminé</translation>
    </message>
    <message>
        <source>Timer round ended</source>
        <translation>Tour de minuteur terminé</translation>
    </message>
    <message>
        <source>Alert</source>
        <extracomment>a sound&apos;s name in the desktop&apos;s sound settings: the sound of an alert at an in-game event</extracomment>
        <translation>Rappel</translation>
    </message>
</context>
<context>
    <name>TNDTimerList</name>
    <message>
        <source>%1 IC timer</source>
        <extracomment>%1 the timer&apos;s duration, &quot;00:05:00&quot;; IC: the game&apos;s time</extracomment>
        <translation>minuteur IC de %1</translation>
    </message>
    <message>
        <source>%1 timer</source>
        <extracomment>%1 the timer&apos;s duration, &quot;00:05:00&quot;</extracomment>
        <translation>minuteur de %1</translation>
    </message>
    <message>
        <source>%1 IC</source>
        <extracomment>%1 an IC time of day, &quot;08:00&quot;</extracomment>
        <translation>%1 IC</translation>
    </message>
    <message>
        <source>The %1 ended at %2.</source>
        <extracomment>%1 the timer&apos;s name, &quot;00:05:00 IC timer&quot;; %2 the moment it ended, &quot;08:00 IC&quot; or &quot;22:13&quot;</extracomment>
        <translation>Le %1 a sonné à %2.</translation>
    </message>
    <message>
        <source>Round %3 of the %1 ended at %2; round %4 has begun.</source>
        <extracomment>%1 the timer&apos;s name, &quot;00:05:00 timer&quot;; %2 the moment; %3 the round that ended; %4 the round that began</extracomment>
        <translation>Le tour %3 du %1 a pris fin à %2&#x202f;; le tour %4 a commencé.</translation>
    </message>
    <message>
        <source>Round %3 of the %1 ended at %2, while the companion was not running; round %4 has begun.</source>
        <translation>Le tour %3 du %1 a pris fin à %2, alors que le compagnon n’était pas lancé&#x202f;; le tour %4 a commencé.</translation>
    </message>
    <message numerus="yes">
        <source>%n rounds of the %1 were missed, the last (round %3) at %2; round %4 has begun.</source>
        <extracomment>%n rounds missed (always 2 or more); %1 the timer&apos;s name; %2 the moment of the last; %3 its round; %4 the round that began</extracomment>
        <translation>
            <numerusform>%n tour du %1 a été manqué (tour %3, à %2)&#x202f;; le tour %4 a commencé.</numerusform>
            <numerusform>%n tours du %1 ont été manqués, le dernier (tour %3) à %2&#x202f;; le tour %4 a commencé.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n timers began a new round</source>
        <translation>
            <numerusform>%n minuteur a commencé un nouveau tour</numerusform>
            <numerusform>%n minuteurs ont commencé un nouveau tour</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 the timer&apos;s title, %2 what happened to it</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <extracomment>%n the number of further timers left out of the notice</extracomment>
        <translation>
            <numerusform>… et %n autre.</numerusform>
            <numerusform>… et %n autres.</numerusform>
        </translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>the button of a timer&apos;s end notice that rings it again in five minutes</extracomment>
        <translation>Répéter dans 5 min</translation>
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
        <translation>Usage : TindralMenu [--help | --version]
L’horloge de Kestmoor dans la zone de notification du bureau, avec un menu des événements du jour, et les
fenêtres des minuteurs près du coin supérieur droit de l’écran. Tindral le lance, et il se lance à la
connexion une fois qu’il a tourné.

  -h, --help    afficher cette aide et quitter
  --version     afficher la version et quitter

Dans une session Wayland, il passe par XWayland, où il peut placer ses fenêtres de minuteur et les garder
au-dessus des autres, y compris d’un jeu en plein écran. QT_QPA_PLATFORM (par exemple QT_QPA_PLATFORM=wayland)
choisit la plateforme de Qt ; sous Wayland, le bureau place les fenêtres de minuteur, et vous en déplacez une
en la faisant glisser.
</translation>
    </message>
</context>
<context>
    <name>menuController</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Dawn/Dusk</source>
        <translation>Aube/Crépuscule</translation>
    </message>
    <message>
        <source>Lunar Calendar</source>
        <translation>Calendrier lunaire</translation>
    </message>
    <message>
        <source>Zodiac Calendar</source>
        <translation>Calendrier du zodiaque</translation>
    </message>
    <message>
        <source>Today:</source>
        <extracomment>heading of the lines of today&apos;s sunrise and sunset</extracomment>
        <translation>Aujourd’hui&#xa0;:</translation>
    </message>
    <message>
        <source>Tomorrow:</source>
        <translation>Demain&#xa0;:</translation>
    </message>
    <message>
        <source>Next Full Moon:</source>
        <translation>Prochaine pleine lune&#xa0;:</translation>
    </message>
    <message>
        <source>Full Moon After Next:</source>
        <translation>Pleine lune d’après&#xa0;:</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>the menu item that ends the companion</extracomment>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Open Tindral</source>
        <translation>Ouvrir Tindral</translation>
    </message>
    <message>
        <source>Copy Dawn/Dusk Report</source>
        <translation>Copier le rapport aube/crépuscule</translation>
    </message>
    <message>
        <source>Copy Lunar Calendar Report</source>
        <translation>Copier le rapport du calendrier lunaire</translation>
    </message>
    <message>
        <source>Copy Zodiac Calendar Report</source>
        <translation>Copier le rapport du calendrier du zodiaque</translation>
    </message>
    <message>
        <source>Problem launching Tindral</source>
        <translation>Impossible de lancer Tindral</translation>
    </message>
    <message>
        <source>There was a problem finding Tindral
Error: %1</source>
        <extracomment>%1 the error number</extracomment>
        <translation>Tindral est introuvable
Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>There was a problem launching Tindral
Error: %1</source>
        <translation>Le lancement de Tindral a échoué
Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ah well</source>
        <extracomment>the button that closes the message about a failed start</extracomment>
        <translation>Tant pis</translation>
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
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Restart</source>
        <extracomment>the menu item that counts the timer down again from its full length</extracomment>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open Tindral</source>
        <translation>Ouvrir Tindral</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Repeats: round %1</source>
        <extracomment>%1 the number of the round a repeating timer counts</extracomment>
        <translation>Répétition&#xa0;: tour %1</translation>
    </message>
</context>
</TS>
