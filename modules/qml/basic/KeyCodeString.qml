import QtQuick
import "keycodes.js" as KeyTable

// The key-name table: turns HID keyboard usages into the names shown and
// back. Macros store key names, so the same table must be used both ways.
QtObject {
    id: table

    readonly property var keyCodes: KeyTable.usages()
    property var keyNames: KeyTable.defaultNames()

    function keycodeTostr(keycode) {
        return KeyTable.nameOf(keyCodes, keyNames, keycode);
    }

    function strTokeycode(str) {
        return KeyTable.usageOf(keyCodes, keyNames, str);
    }

    // Takes the names of the language in use (the label table "keyCode").
    // A table of another length still replaces the names it has, so that a
    // language file with a missing line shows the rest translated.
    function setKeyNames(names) {
        var merged = KeyTable.mergeNames(keyNames, names);
        if (!merged.complete)
            console.warn("KeyCodeString: the key-name table has", (names && names.length !== undefined) ? names.length : 0, "entries instead of", KeyTable.SIZE);
        keyNames = merged.names;
    }
}
