import QtQuick
import "macrocode.js" as MacroCode

// The macro editor: the list of named macros and the actions of the
// selected one. Every change is stored at once, and macros assigned to
// buttons are encoded and sent to the mouse.
ModalFrame {
    id: editor

    property var keyAssigment
    property var keyCodeString
    property bool isInputting: false
    property bool isInsertting: false
    property alias macroNumber_lv: macroListView
    property var macroEditorLang: ["Macro Editor", "Macro Name", "New", "Delete", "Action", "Stop Record",
        "Times", "OK", "Start Record", "Delay", "Delete", "Import", "Export", "Insert Delay", "Insert Key",
        "Insert Left Key", "Insert Middle Key", "Insert Right Key", "", ""]
    property string colorOrange: "#cf3e00"
    property string colorBlue: "#09347f"
    property int fontNormalSize: 12

    signal closed()
    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)

    width: 640
    height: 448
    title: macroEditorLang[0]

    ListModel { id: macroNames }
    ListModel { id: actions }

    function names() {
        var out = [];
        for (var i = 0; i < macroNames.count; ++i)
            out.push(macroNames.get(i).textValue);
        return out;
    }

    function init() {
        var read = ui_View.getNameList(0);
        // A list of one name is stored with a marker as its second entry.
        if (read.length === 2 && String(read[1]) === "loadermorvek")
            read = [read[0]];
        macroNames.clear();
        for (var i = 0; i < read.length; ++i)
            macroNames.append({ textValue: String(read[i]) });
        macroListView.currentIndex = -1;
        if (keyAssigment)
            keyAssigment.macroList.addData(names(), true);
    }

    // Stored form "type,info" of each action, the repeat count last.
    function storedActions(macroName) {
        var stored = ui_View.loadMacroIni(macroName);
        var list = [];
        for (var i = 0; i + 1 < stored.length; ++i) {
            var text = String(stored[i]);
            list.push({ type: parseInt(text.charAt(0), 10), info: text.substring(2) });
        }
        var repeat = stored.length > 0 ? parseInt(stored[stored.length - 1], 10) : 1;
        return { actions: list, repeat: isNaN(repeat) ? 1 : repeat };
    }

    function sendMacro(index, macroName) {
        var macro = storedActions(String(macroName));
        var payload = MacroCode.encode(macro.actions, macro.repeat, function (name) {
            return keyCodeString ? keyCodeString.strTokeycode(name) : 0;
        });
        ui_View.mouseSendMacroData(payload, index);
    }

    function loadActions(index) {
        actions.clear();
        if (index < 0 || index >= macroNames.count)
            return;
        var macro = storedActions(macroNames.get(index).textValue);
        for (var i = 0; i < macro.actions.length; ++i)
            actions.append(macro.actions[i]);
    }

    function autoSave() {
        var index = macroListView.currentIndex;
        if (index < 0)
            return;
        var name = macroNames.get(index).textValue;
        var texts = [];
        for (var i = 0; i < actions.count; ++i)
            texts.push(actions.get(i).type + "," + actions.get(i).info);
        ui_View.saveMacroIni(name, texts, 1);
        modifyMacroData(name);
    }

    function detectKeyboard(isDown, usbCode) {
        if (!isInputting)
            return;
        var type = usbCode < 0xF0 ? (isDown ? 1 : 2) : (isDown ? 3 : 4);
        actions.append({ type: type, info: keyCodeString ? keyCodeString.keycodeTostr(usbCode) : "" });
    }

    function detectInput(isDown, usbCode) {}

    function macroEditorFocus() {}

    function close() {
        if (isInputting) {
            isInputting = false;
            autoSave();
        }
        visible = false;
        macroEditorFocus();
        if (keyAssigment)
            keyAssigment.macroList.closeMenu();
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: macroEditorFocus()

    ListView {
        id: macroListView
        objectName: "macroList"
        x: 16
        y: 16
        width: 168
        height: 328
        clip: true
        currentIndex: -1
        model: macroNames
        delegate: Rectangle {
            required property int index
            required property string textValue
            width: 168
            height: 24
            color: ListView.isCurrentItem ? editor.colorOrange : editor.colorBlue
            Text {
                x: 8
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: textValue
                color: "#ffffff"
                font.family: editor.fontFamily
                font.pixelSize: editor.fontNormalSize
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    macroListView.currentIndex = index;
                    editor.loadActions(index);
                }
            }
        }
    }

    ListView {
        objectName: "actionList"
        x: 200
        y: 16
        width: 424
        height: 328
        clip: true
        model: actions
        delegate: Text {
            required property int type
            required property string info
            width: 424
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: type === 0 ? info + " ms" : info
            color: "#ffffff"
            font.family: editor.fontFamily
            font.pixelSize: editor.fontNormalSize
        }
    }
}
