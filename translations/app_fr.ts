<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>alertPart</name>
    <message>
        <source>Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One row per alert. Delete or Backspace removes the selected alert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The in-game event the alert is for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IC time of day as HH:MM, 00:00 to 23:59</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lunar day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lunar day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day of the lunar cycle, 1 to 28; 15 is the full moon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real minutes before the event, 0 to 1440</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> real minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The alert turns itself off after it has been told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The alert is told every time the event comes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off keeps the alert in the list without telling it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional words for the notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return adds an alert, or changes the selected one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>calendarPane</name>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>◀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous season</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The season before (Page Up)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to today (Home)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>▶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next season</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The season after (Page Down)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days of the season</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In real local time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon and stars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coliseum opens at 19:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First day of a new sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today is framed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>conversionPane</name>
    <message>
        <source>Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real time to IC time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real &amp;date and time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real date and time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A real local date and time, in your date and time formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real date and time now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IC weekday, time and date of the real moment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC date and time to real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IC year, 0 or later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;ay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day of the IC year (1 to 360) or of the season (1 to 90)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day counted in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether the day is counted in the year or in a season</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of the year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of Winter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of Spring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of Summer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of Autumn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC &amp;time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM or HH:MM:SS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:MM:SS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC date and time now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The real local moment of the IC date and time, and whether it is past</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next time the IC clock shows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time of da&amp;y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time of day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC time of day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An IC time of day, as HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next real local moment the IC clock shows that time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lengths of time (45 IC seconds for every 11 real seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Real length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A real length of time, as H:MM:SS or H:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H:MM:SS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same length in IC time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;IC length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An IC length of time, as H:MM:SS or H:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same length in real time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>customizeToolbar</name>
    <message>
        <source>Customize Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag items from here into the toolbar below to add them, within the toolbar to reorder them, and back up here to remove them. Or choose an item and use the buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Items you can add&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items you can add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;The toolbar, in order&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolbar, in order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the chosen item to the toolbar, after its chosen item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removes the chosen item from the toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Ri&amp;ght</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the chosen toolbar item one place to the right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &amp;Small Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Small Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller pictures in the toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore &amp;Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puts the toolbar&apos;s default items back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes this sheet; the toolbar keeps its changes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dateTimePane</name>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunrise and sunset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zodiac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coliseum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>loadPane</name>
    <message>
        <source>Loading pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen pane&apos;s picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mainWindow</name>
    <message>
        <source>Tindral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>preferencesWindow</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Tindral Menu in the menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell me when a timer ends, with a desktop notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the clocks every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the clocks every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC seconds offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC seconds offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole seconds added to the IC clock, such as -30 or 12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds and full-screen games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound at a timer&apos;s end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep ringing until I stop it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show a timer&apos;s end over full-screen windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound at an alert:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound at an alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show alerts over full-screen windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Check: Version Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new language is spoken from the next start of Tindral and its menu.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>timerAlertPane</name>
    <message>
        <source>Timers/Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timers and alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control+Tab shows the next page, Control+Shift+Tab the one before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One row per timer. Delete or Backspace removes the selected timer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled Timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return adds a timer, or changes the selected one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step the duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up and Down change the selected part of the duration by one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One hour, minute or second more or less, by the part selected in the duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the in-game duration lasts in real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until an event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No event keeps the duration; an event makes it the time until the event&apos;s next moment, taken at Add or Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count down until the next moment of an in-game event instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until IC time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IC time of day, HH:MM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until lunar day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lunar day, 1 to 28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The colour of the timer&apos;s window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From invisible (0.0) to opaque (1.0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-game time (IC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-game (IC) time: the countdown runs 45/11 times as fast as real time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real time (OOC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real (OOC) time: the countdown runs as your computer&apos;s clock does</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At its end the timer is announced and starts again at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show titles on timer windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every timer window shows its title above its time; a setting of its own, not of one timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the selected timer where it stands, or lets a paused one count on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts the selected timer again from its whole duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
