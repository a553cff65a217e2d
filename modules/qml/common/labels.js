.pragma library

// The labels of the screens made the first time they open, and of the
// lighting (which q718ctl names its effects by), as they read when the
// language file has no text for an entry. The program keeps each
// table in the language in use from the start, so that what the main
// screen shows of them (the key list's texts, the standard profile's name)
// does not wait for the screen itself.

var keyAssigment = ["Key ", "Mouse Function", "Left Key", "Middle Key", "Right Key", "Forward Key", "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate", "Times", "Endness", "Group Function", "Media Function", "Macro Function", "Macro Editor", "Macro runs one-time after pressing the button", "Macro runs endless loop until any button is pressed", "Macro runs endless loop until button is released", "DPI Function", "DPI+", "DPI-", "DPI LOOP", "Windows Function", "Shortcut Function", "Player", "Next", "Privous", "Stop", "Mute", "Play/Pause", "Volumn+", "Volumn-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run", "New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All", "Gun Function", "One Gun", "Two Gun", "Three Gun", "Sniper Key", "", "", ""];
var macroEditor = ["Macro Editor", "Macro Name", "New", "Delete", "Action", "Stop Record", "Times", "OK", "Start Record", "Delay", "Delete", "Import", "Export", "Insert Delay", "Insert Key", "Insert Left Key", "Insert Middle Key", "Insert Right Key", "", ""];
var systemSetting = ["System Setting", "Mouse Speed", "Double Click Speed", "Slow", "Fast", "Scroll Speed", "Number of Rows", "Scroll one Screen", "This desktop has no setting for the pointer speed", "This desktop has no setting for the double-click time", "This desktop has no setting for the wheel lines", "The desktop did not take this setting", "", "", ""];
var gunControl = ["Gun editor", "Gun", "Select gun", "Cursor Adjust", "X Axis", "Y axis", "Fire adjust", "Rate", "Times", "Endness"];
var profile = ["config", "New", "Import", "Delete", "Export", "Standard", "Auto switch", "", "", "", "", "", "", "", "", "", "", "", "", ""];
var autoSwitch = ["Auto switch", "Switch profiles with the focused application", "Application", "Profile", "Add", "Remove", "Seen since start", "(profile deleted)", "Every application's window is seen", "On this desktop only X11 applications are seen", "No window manager tells the focused window"];
var lightControl = ["Light", "Static", "Breath", "Neon", "OFF", "Speed", "Color", "Brightness", "Twinkling", "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight", "Breath Loop", "", "", "", ""];
