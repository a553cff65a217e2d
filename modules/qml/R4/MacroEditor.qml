import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "../common/values.js" as Values
import "macrocode.js" as MacroCode
import "macrorules.js" as Macros

// The macro editor: the list of named macros and the actions of the
// selected one. Every change is stored at once, and macros assigned to
// buttons are encoded and sent to the mouse (through modifyMacroData, which
// the main screen turns into sendMacro calls).
ModalFrame {
    id: editor

    property var keyAssigment
    property var keyCodeString
    property bool isInputting: false
    property bool isInsertting: false
    property alias macroNumber_lv: macroListView
    property var macroEditorLang: Labels.macroEditor
    property string colorOrange: Theme.colorOrange
    property string colorBlue: Theme.colorBlue
    property string colorGray2: Theme.colorGray2
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMinSize: Theme.fontMinSize
    property string checkBtn
    property string macroKeyDelay
    property string macroKeyPress
    property string macroKeyRelease
    property string macroMousePress
    property string macroMouseRelease

    // 10 ms ticks since recording started or since the last recorded event.
    property int tickCount: 0
    // Inline edits in progress (-1: none) and the text typed so far.
    property int renameIndex: -1
    property string renameText: ""
    property int delayEditIndex: -1
    property string delayEditText: ""
    // The encoded length of the actions; new actions stop at its limit.
    readonly property int encodedLength: lengthOf(actionsRevision)
    property int actionsRevision: 0

    signal closed
    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)

    width: 640
    height: 448
    title: macroEditorLang[0]

    ListModel {
        id: macroNames
    }
    // type and info of each action, and the text it is stored as: an action
    // read from a file keeps its text until it is edited, so that saving
    // never rewrites what the editor does not understand.
    ListModel {
        id: actions
        onCountChanged: editor.actionsRevision++
    }

    // ---- Names ----------------------------------------------------------------
    function names() {
        let out = [];
        for (let i = 0; i < macroNames.count; ++i)
            out.push(macroNames.get(i).textValue);
        return out;
    }

    function currentName() {
        var index = macroListView.currentIndex;
        return index >= 0 && index < macroNames.count ? macroNames.get(index).textValue : "";
    }

    function refreshKeyAssignment(isInit) {
        if (keyAssigment)
            keyAssigment.macroList.addData(names(), isInit);
    }

    function storeNames() {
        Macros.storeNames(ui_View, names());
        refreshKeyAssignment(false);
    }

    function usageOf(name) {
        return keyCodeString ? keyCodeString.strTokeycode(name) : 0;
    }

    function keyName(usage) {
        return keyCodeString ? keyCodeString.keycodeTostr(usage) : "";
    }

    // Shows the stored macro names (read by the program at start), none
    // selected.
    function init(read) {
        macroNames.clear();
        actions.clear();
        for (var i = 0; i < read.length; ++i)
            macroNames.append({
                    "textValue": read[i]
                });
        macroListView.currentIndex = -1;
        refreshKeyAssignment(true);
    }

    // ---- Stored macros --------------------------------------------------------
    // Actions of a stored macro and its repeat count (the last element).
    function storedMacro(macroName) {
        return Macros.stored(ui_View, macroName);
    }

    function sendMacro(index, macroName) {
        Macros.send(ui_View, index, macroName, usageOf);
    }

    // The revision only makes bindings follow every change of the actions.
    function lengthOf(revision) {
        return MacroCode.encodedLength(actionList(), usageOf);
    }

    function actionList() {
        let out = [];
        for (let i = 0; i < actions.count; ++i) {
            var a = actions.get(i);
            out.push({
                    "type": a.type,
                    "info": a.info
                });
        }
        return out;
    }

    function loadActions() {
        actions.clear();
        var name = currentName();
        if (name === "") {
            timesBox.textValue = "1";
            return;
        }
        var macro = storedMacro(name);
        // All at once: the length is worked out once, not per action.
        if (macro.actions.length > 0)
            actions.append(macro.actions);
        timesBox.textValue = String(macro.repeat);
        actionListView.currentIndex = -1;
    }

    function autoSave() {
        var name = currentName();
        if (name === "")
            return;
        let texts = [];
        for (let i = 0; i < actions.count; ++i)
            texts.push(actions.get(i).stored);
        // The mouse gets what the file holds: a macro that could not be
        // stored is not sent either.
        if (Macros.save(ui_View, name, texts, timesBox.textValue))
            modifyMacroData(name);
    }

    function selectMacro(index) {
        if (index === macroListView.currentIndex)
            return;
        if (isInputting)
            stopRecord();
        macroListView.currentIndex = index;
        loadActions();
    }

    // ---- The macro list ------------------------------------------------------------
    function newMacro() {
        endEdits();
        var name = Macros.freeName(ui_View, names());
        if (name === "")
            return;
        if (isInputting)
            stopRecord();
        macroNames.append({
                "textValue": name
            });
        macroListView.currentIndex = macroNames.count - 1;
        if (!ui_View.createMacroIni(name, 0)) {
            // Nothing could be written under that name: no macro was made.
            macroNames.remove(macroNames.count - 1);
            macroListView.currentIndex = -1;
            loadActions();
            return;
        }
        loadActions();
        macroListView.positionViewAtEnd();
        storeNames();
    }

    function deleteCurrent() {
        endEdits();
        var index = macroListView.currentIndex;
        var name = currentName();
        if (name === "")
            return;
        if (isInputting)
            stopRecord();
        ui_View.deleteMacroIni(name);
        actions.clear();
        deleteMacro(name);
        macroNames.remove(index);
        macroListView.currentIndex = Math.min(index, macroNames.count - 1);
        loadActions();
        storeNames();
    }

    function importMacro() {
        endEdits();
        var name = Macros.freeName(ui_View, names());
        if (name === "")
            return;
        if (isInputting)
            stopRecord();
        var at = macroListView.currentIndex >= 0 ? macroListView.currentIndex : macroNames.count;
        // The bridge asks the user for the file. A cancelled dialog or a
        // file that is not a macro adds nothing: an empty "Macro_n" the user
        // never asked for would only have to be deleted again.
        if (!ui_View.loadMacroFile(name))
            return;
        macroNames.insert(at, {
                "textValue": name
            });
        macroListView.currentIndex = at;
        loadActions();
        storeNames();
    }

    function exportMacro() {
        endEdits();
        var name = currentName();
        if (name !== "")
            ui_View.saveMacroFile(name);
    }

    function startRename(index) {
        endEdits();
        renameText = macroNames.get(index).textValue;
        renameIndex = index;
    }

    function finishRename() {
        var index = renameIndex;
        if (index < 0)
            return;
        renameIndex = -1;
        var oldName = macroNames.get(index).textValue;
        var newName = renameText;
        // The unchanged name is in use as well, so it changes nothing.
        if (!Macros.canRename(ui_View, newName, names()))
            return;
        modifyMacroName(oldName, newName);
        macroNames.setProperty(index, "textValue", newName);
        storeNames();
    }

    // ---- Recording ------------------------------------------------------------------
    function startRecord() {
        if (currentName() === "")
            return;
        endEdits();
        actions.clear();
        tickCount = 0;
        isInputting = true;
        tickTimer.start();
    }

    function stopRecord() {
        tickTimer.stop();
        isInputting = false;
        autoSave();
    }

    function fits(list) {
        return MacroCode.encodedLength(list, usageOf) <= MacroCode.SLOT_BYTES;
    }

    function detectKeyboard(isDown, usbCode) {
        if (!isInputting)
            return;
        const code = Values.toInt(usbCode, 0);
        const name = keyName(code);
        // A key the table cannot name could not be played back.
        if (name === "" || encodedLength >= MacroCode.LENGTH_LIMIT)
            return;
        const list = actionList();
        // The pause since the last key goes first when delays are recorded.
        const added = (actions.count > 0 && delayCheck.isSelect) ? [{
                "type": 0,
                "info": String(tickCount * 10)
            }] : [];
        tickCount = 0;
        added.push({
                "type": code < 0xF0 ? (Values.toBool(isDown) ? 1 : 2) : (Values.toBool(isDown) ? 3 : 4),
                "info": name
            });
        if (!fits(list.concat(added)))
            return;
        for (let i = 0; i < added.length; ++i)
            appendAction(added[i]);
        actionListView.positionViewAtEnd();
    }

    // The insert-key dialog shows the key pressed.
    function detectInput(isDown, usbCode) {
        if (!isInsertting)
            return;
        var code = Values.toInt(usbCode, 0);
        if (code < 0xF0)
            insertKeyName.text = keyName(code);
    }

    // ---- Editing actions --------------------------------------------------------------
    function actionOf(type, info) {
        return {
            "type": type,
            "info": String(info),
            "stored": MacroCode.storedText({
                    "type": type,
                    "info": info
                })
        };
    }

    function appendAction(a) {
        actions.append(actionOf(a.type, a.info));
    }

    // Inserts the actions at position at, when the limits allow it.
    function insertActions(at, added) {
        if (encodedLength >= MacroCode.LENGTH_LIMIT)
            return false;
        var list = actionList();
        var candidate = list.slice(0, at).concat(added, list.slice(at));
        if (!fits(candidate)) {
            console.debug("Macro editor: the actions would not fit a macro slot; nothing inserted");
            return false;
        }
        for (var i = 0; i < added.length; ++i)
            actions.insert(at + i, actionOf(added[i].type, added[i].info));
        return true;
    }

    // Where an insertion after the selected action goes: the end when the
    // last action or none is selected.
    function afterSelected() {
        var s = actionListView.currentIndex;
        return (s < 0 || s >= actions.count - 1) ? actions.count : s + 1;
    }

    function deleteAction() {
        var s = actionListView.currentIndex;
        if (s < 0 || s >= actions.count)
            return;
        actions.remove(s);
        actionListView.currentIndex = Math.min(s, actions.count - 1);
        autoSave();
    }

    function insertDelay() {
        var s = actionListView.currentIndex;
        var at = (s < 0 || s >= actions.count) ? actions.count : s;
        if (insertActions(at, [{
                    "type": 0,
                    "info": "50"
                }])) {
            actionListView.currentIndex = at;
            autoSave();
        }
    }

    function openInsertKey() {
        if (encodedLength >= MacroCode.LENGTH_LIMIT)
            return;
        insertKeyName.text = "";
        isInsertting = true;
    }

    function confirmInsertKey() {
        isInsertting = false;
        var name = insertKeyName.text;
        // OK without a key inserts nothing.
        if (name === "")
            return;
        var s = actionListView.currentIndex;
        var at = (s < 0 || s >= actions.count - 1) ? actions.count : s;
        if (insertActions(at, [{
                    "type": 1,
                    "info": name
                }, {
                    "type": 2,
                    "info": name
                }]))
            autoSave();
    }

    function insertButton(usage) {
        var name = keyName(usage);
        if (insertActions(afterSelected(), [{
                    "type": 3,
                    "info": name
                }, {
                    "type": 4,
                    "info": name
                }]))
            autoSave();
    }

    function startDelayEdit(index) {
        endEdits();
        if (actions.get(index).type !== 0)
            return;
        delayEditText = actions.get(index).info;
        delayEditIndex = index;
    }

    function finishDelayEdit() {
        var index = delayEditIndex;
        if (index < 0)
            return;
        delayEditIndex = -1;
        var text = delayEditText.trim();
        if (!/^\d+$/.test(text) || parseInt(text, 10) > 65535 || index >= actions.count)
            return;
        var value = String(parseInt(text, 10));
        var list = actionList();
        list[index] = {
            "type": 0,
            "info": value
        };
        if (!fits(list)) {
            console.debug("Macro editor: a delay of", value, "ms would not fit a macro slot; kept the old one");
            return;
        }
        actions.set(index, actionOf(0, value));
        actionsRevision++;
        autoSave();
    }

    // ---- Menus, focus and closing ------------------------------------------------------
    function openMenu(menu, point) {
        hideMenus();
        // Inside the editor's body, below its 40 px title bar.
        menu.x = Values.clamp(point.x, 0, editor.width - menu.width);
        menu.y = Values.clamp(point.y, 0, editor.height - 40 - menu.height);
        menu.visible = true;
    }

    function hideMenus() {
        macroMenu.visible = false;
        actionMenu.visible = false;
    }

    function endEdits() {
        finishRename();
        finishDelayEdit();
        timesBox.closeFocus();
    }

    function macroEditorFocus() {
        endEdits();
        hideMenus();
    }

    function close() {
        isInsertting = false;
        if (isInputting)
            stopRecord();
        visible = false;
        macroEditorFocus();
        if (keyAssigment)
            keyAssigment.macroList.closeMenu();
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: macroEditorFocus()

    Timer {
        id: tickTimer
        interval: 10
        repeat: true
        onTriggered: editor.tickCount++
    }

    // ---- Layout -----------------------------------------------------------------------
    Text {
        x: 16
        y: 8
        width: 168
        height: 24
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: editor.macroEditorLang[1]
        color: editor.fontColor
        font.family: editor.fontFamily
        font.pixelSize: editor.fontMiddleSize
    }

    Text {
        x: 200
        y: 8
        width: 424
        height: 24
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: editor.macroEditorLang[4]
        color: editor.fontColor
        font.family: editor.fontFamily
        font.pixelSize: editor.fontMiddleSize
    }

    Rectangle {
        x: 15
        y: 35
        width: 170
        height: 330
        color: editor.colorBlack
        border.color: editor.colorGray1
    }

    ListView {
        id: macroListView
        objectName: "macroList"
        x: 16
        y: 36
        width: 168
        height: 328
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: macroNames
        delegate: Rectangle {
            id: macroRow
            required property int index
            required property string textValue
            width: 168
            height: 24
            color: ListView.isCurrentItem ? editor.colorOrange : (macroArea.containsMouse ? editor.colorGray1 : "transparent")
            Text {
                x: 8
                width: parent.width - 16
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                visible: editor.renameIndex !== macroRow.index
                text: macroRow.textValue
                color: editor.fontColor
                font.family: editor.fontFamily
                font.pixelSize: editor.fontNormalSize
            }
            MouseArea {
                id: macroArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: mouse => {
                    editor.macroEditorFocus();
                    editor.selectMacro(macroRow.index);
                    if (mouse.button === Qt.RightButton)
                        editor.openMenu(macroMenu, mapToItem(macroMenu.parent, mouse.x, mouse.y));
                }
                onDoubleClicked: mouse => {
                    if (mouse.button === Qt.LeftButton)
                        editor.startRename(macroRow.index);
                }
            }
            InlineEditor {
                x: 2
                y: 2
                width: parent.width - 4
                height: parent.height - 4
                inputName: "renameInput"
                editing: editor.renameIndex === macroRow.index
                text: editor.renameText
                color: editor.colorGray0
                border.color: editor.colorOrange
                textMargin: 6
                selectionColor: editor.colorOrange
                textColor: editor.fontColor
                font.family: editor.fontFamily
                font.pixelSize: editor.fontNormalSize
                onEdited: text => editor.renameText = text
                onAccepted: editor.finishRename()
                onCancelled: editor.renameIndex = -1
            }
        }
        // Below the last entry: a right click still opens the menu (to
        // import), any press ends the edits.
        footer: MouseArea {
            width: 168
            height: Math.max(0, macroListView.height - macroNames.count * 24)
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => {
                editor.macroEditorFocus();
                if (mouse.button === Qt.RightButton)
                    editor.openMenu(macroMenu, mapToItem(macroMenu.parent, mouse.x, mouse.y));
            }
        }
    }

    Rectangle {
        x: 16 + 168 - 4
        y: 36 + macroListView.visibleArea.yPosition * 328
        width: 3
        height: macroListView.visibleArea.heightRatio * 328
        radius: 1
        color: editor.colorGray2
        visible: macroListView.visibleArea.heightRatio < 1
    }

    Rectangle {
        x: 199
        y: 35
        width: 426
        height: 330
        color: editor.colorBlack
        border.color: editor.colorGray1
    }

    ListView {
        id: actionListView
        objectName: "actionList"
        x: 200
        y: 36
        width: 424
        height: 328
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: actions
        delegate: Rectangle {
            id: actionRow
            required property int index
            required property int type
            required property string info
            width: 424
            height: 24
            color: ListView.isCurrentItem ? editor.colorOrange : (actionArea.containsMouse ? editor.colorGray1 : "transparent")
            Text {
                x: 8
                width: 28
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: actionRow.index + 1
                color: actionRow.ListView.isCurrentItem ? editor.fontColor : editor.colorGray2
                font.family: editor.fontFamily
                font.pixelSize: editor.fontMinSize
            }
            Image {
                x: 44
                y: 4
                width: 16
                height: 16
                source: [editor.macroKeyDelay, editor.macroKeyPress, editor.macroKeyRelease, editor.macroMousePress, editor.macroMouseRelease][actionRow.type] || ""
            }
            Text {
                x: 68
                width: parent.width - 76
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                visible: editor.delayEditIndex !== actionRow.index
                text: actionRow.type === 0 ? actionRow.info + " ms" : actionRow.info
                color: editor.fontColor
                font.family: editor.fontFamily
                font.pixelSize: editor.fontNormalSize
            }
            MouseArea {
                id: actionArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: mouse => {
                    editor.macroEditorFocus();
                    actionListView.currentIndex = actionRow.index;
                    if (mouse.button === Qt.RightButton)
                        editor.openMenu(actionMenu, mapToItem(actionMenu.parent, mouse.x, mouse.y));
                }
                onDoubleClicked: mouse => {
                    if (mouse.button === Qt.LeftButton)
                        editor.startDelayEdit(actionRow.index);
                }
            }
            Rectangle {
                x: 64
                y: 2
                width: 96
                height: parent.height - 4
                visible: editor.delayEditIndex === actionRow.index
                color: editor.colorGray0
                border.color: editor.colorOrange
                TextInput {
                    id: delayInput
                    objectName: "delayInput"
                    x: 6
                    width: parent.width - 12
                    height: parent.height
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    maximumLength: 5
                    validator: IntValidator {
                        bottom: 0
                        top: 65535
                    }
                    selectByMouse: true
                    selectionColor: editor.colorOrange
                    color: editor.fontColor
                    font.family: editor.fontFamily
                    font.pixelSize: editor.fontNormalSize
                    onTextEdited: editor.delayEditText = text
                    Keys.onReturnPressed: editor.finishDelayEdit()
                    Keys.onEnterPressed: editor.finishDelayEdit()
                    Keys.onEscapePressed: editor.delayEditIndex = -1
                }
                onVisibleChanged: {
                    if (visible) {
                        delayInput.text = editor.delayEditText;
                        delayInput.forceActiveFocus();
                        delayInput.selectAll();
                    }
                }
            }
        }
        footer: MouseArea {
            width: 424
            height: Math.max(0, actionListView.height - actions.count * 24)
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => {
                editor.macroEditorFocus();
                actionListView.currentIndex = -1;
                if (mouse.button === Qt.RightButton && editor.currentName() !== "")
                    editor.openMenu(actionMenu, mapToItem(actionMenu.parent, mouse.x, mouse.y));
            }
        }
    }

    Rectangle {
        x: 200 + 424 - 4
        y: 36 + actionListView.visibleArea.yPosition * 328
        width: 3
        height: actionListView.visibleArea.heightRatio * 328
        radius: 1
        color: editor.colorGray2
        visible: actionListView.visibleArea.heightRatio < 1
    }

    // ---- Buttons below the lists -----------------------------------------------------
    MenuEntry {
        objectName: "newButton"
        x: 16
        y: 376
        width: 64
        centred: true
        fontFamily: editor.fontFamily
        text: editor.macroEditorLang[2]
        onClicked: editor.newMacro()
    }

    MenuEntry {
        objectName: "deleteButton"
        x: 16 + 168 - 64
        y: 376
        width: 64
        centred: true
        fontFamily: editor.fontFamily
        text: editor.macroEditorLang[3]
        onClicked: editor.deleteCurrent()
    }

    MenuEntry {
        objectName: "recordButton"
        x: 200
        y: 376
        width: 100
        centred: true
        fontFamily: editor.fontFamily
        idleColor: editor.isInputting ? editor.colorOrange : editor.colorBlue
        text: editor.isInputting ? editor.macroEditorLang[5] : editor.macroEditorLang[8]
        onClicked: {
            if (editor.isInputting) {
                editor.stopRecord();
            } else {
                editor.macroEditorFocus();
                editor.startRecord();
            }
        }
    }

    CheckBox {
        id: delayCheck
        objectName: "delayCheck"
        x: 320
        y: 376
        height: 24
        textValue: editor.macroEditorLang[9]
        fontFamily: editor.fontFamily
        checkBtn: editor.checkBtn
    }

    Text {
        x: 440
        y: 376
        width: 128
        height: 24
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: editor.macroEditorLang[6]
        color: editor.fontColor
        font.family: editor.fontFamily
        font.pixelSize: editor.fontNormalSize
    }

    Rectangle {
        x: 624 - 48
        y: 378
        width: 48
        height: 20
        color: editor.colorBlack
        border.color: editor.colorGray1
        RectInput {
            id: timesBox
            objectName: "timesBox"
            anchors.fill: parent
            minValue: 1
            maxValue: MacroCode.MAX_REPEAT
            textValue: "1"
            fontFamily: editor.fontFamily
            colorOrange: editor.colorOrange
            onEndInputSignal: editor.autoSave()
        }
    }

    // ---- Menus ------------------------------------------------------------------------
    component PopupMenu: Rectangle {
        id: popup
        property var entries: []
        property var available: []
        property string fontFamily
        property string idleColor
        property string hoverColor
        property string dimColor
        signal chosen(int index)
        width: 150
        height: entries.length * 24 + 2
        z: 20
        visible: false
        color: idleColor
        border.color: dimColor
        Column {
            x: 1
            y: 1
            Repeater {
                model: popup.entries
                delegate: Rectangle {
                    id: entry
                    required property int index
                    required property string modelData
                    width: popup.width - 2
                    height: 24
                    color: entryArea.containsMouse ? popup.hoverColor : "transparent"
                    Text {
                        x: 10
                        width: parent.width - 20
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: entry.modelData
                        color: popup.available[entry.index] === false ? popup.dimColor : "#ffffff"
                        font.family: popup.fontFamily
                        font.pixelSize: 12
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            popup.visible = false;
                            popup.chosen(entry.index);
                        }
                    }
                }
            }
        }
    }

    PopupMenu {
        id: macroMenu
        objectName: "macroMenu"
        fontFamily: editor.fontFamily
        idleColor: editor.colorGray0
        hoverColor: editor.colorOrange
        dimColor: editor.colorGray2
        entries: [editor.macroEditorLang[10], editor.macroEditorLang[11], editor.macroEditorLang[12]]
        available: [editor.macroNumber_lv.currentIndex >= 0, macroNames.count < MacroCode.MAX_MACROS, editor.macroNumber_lv.currentIndex >= 0]
        onChosen: index => {
            if (index === 0)
                editor.deleteCurrent();
            else if (index === 1)
                editor.importMacro();
            else
                editor.exportMacro();
        }
    }

    PopupMenu {
        id: actionMenu
        objectName: "actionMenu"
        fontFamily: editor.fontFamily
        idleColor: editor.colorGray0
        hoverColor: editor.colorOrange
        dimColor: editor.colorGray2
        entries: [editor.macroEditorLang[10], editor.macroEditorLang[13], editor.macroEditorLang[14], editor.macroEditorLang[15], editor.macroEditorLang[16], editor.macroEditorLang[17]]
        readonly property bool room: editor.encodedLength < MacroCode.LENGTH_LIMIT
        available: [actionListView.currentIndex >= 0, room, room, room, room, room]
        onChosen: index => {
            if (index === 0)
                editor.deleteAction();
            else if (index === 1)
                editor.insertDelay();
            else if (index === 2)
                editor.openInsertKey();
            else if (index === 3)
                editor.insertButton(0xF0);
            else if (index === 4)
                editor.insertButton(0xF2);
            else
                editor.insertButton(0xF1);
        }
    }

    // ---- The insert-key dialog, over a veil across the whole window -----------------------
    MouseArea {
        id: veil
        objectName: "insertKeyVeil"
        x: -editor.x
        y: -editor.y - 40
        z: 30
        width: editor.boundsWidth
        height: editor.boundsHeight
        visible: editor.isInsertting
        hoverEnabled: true
        onWheel: wheel => {
            wheel.accepted = true;
        }

        Rectangle {
            anchors.fill: parent
            color: "#60000000"
        }

        Rectangle {
            id: insertKeyDialog
            objectName: "insertKeyDialog"
            x: Values.centred(editor.boundsWidth, width)
            y: Values.centred(editor.boundsHeight, height)
            width: 240
            height: 80
            color: editor.colorGray0
            border.color: editor.colorGray2

            Rectangle {
                x: 1
                y: 1
                width: parent.width - 2
                height: 28
                color: editor.colorBlack
                Text {
                    x: 12
                    width: parent.width - 24
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: editor.macroEditorLang[14]
                    color: editor.fontColor
                    font.family: editor.fontFamily
                    font.pixelSize: editor.fontNormalSize
                }
            }

            Rectangle {
                x: 12
                y: 42
                width: 120
                height: 25
                color: editor.colorBlack
                border.color: editor.colorOrange
                Text {
                    id: insertKeyName
                    objectName: "insertKeyName"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: editor.fontColor
                    font.family: editor.fontFamily
                    font.pixelSize: editor.fontNormalSize
                }
            }

            MenuEntry {
                objectName: "insertKeyOk"
                x: parent.width - 12 - width
                y: 42
                width: 72
                height: 25
                centred: true
                fontFamily: editor.fontFamily
                text: editor.macroEditorLang[7]
                onClicked: editor.confirmInsertKey()
            }
        }
    }
}
