import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "autoswitch.js" as Auto

// The automatic profile's rules: while an application has the focus, its
// profile is used. The screen lists the rules (application, profile), adds
// one (an application seen in focus since start, or any name typed), removes
// the one selected, turns the switch on or off and says what this desktop
// lets the program see. It works on the program's automatic profile handed
// to open(); without one (no window program) it shows nothing to change.
ModalFrame {
    id: screen

    property var autoSwitchLang: Labels.autoSwitch
    // The program's automatic profile, or null.
    property var source: null
    // [{name, number}] as the profile manager lists them.
    property var profiles: []
    property var rules: []
    property var seen: []
    property bool switchOn: false
    property int coverage: 2
    property int selected: -1
    property url checkBtn
    property string colorGray2: Theme.colorGray2
    property string colorGray3: Theme.colorGray3
    property string colorOrange: Theme.colorOrange
    property string colorBlue: Theme.colorBlue
    property int fontNormalSize: Theme.fontNormalSize
    property url dropBtn
    property url dropBtnU

    readonly property var ruleRows: Auto.rows(rules, profiles, autoSwitchLang[Auto.BROKEN_LINE])

    signal closed

    width: 416
    height: 352
    title: autoSwitchLang[0]

    function open(profileEntries, automatic) {
        source = automatic || null;
        profiles = profileEntries || [];
        selected = -1;
        appInput.text = "";
        profileModel.clear();
        for (var i = 0; i < profiles.length; ++i)
            profileModel.append({
                    "textValue": String(profiles[i].name)
                });
        profileChoice.currentSelect = profiles.length > 0 ? 0 : -1;
        reload();
    }

    function reload() {
        if (!source) {
            rules = [];
            seen = [];
            seenModel.clear();
            switchOn = false;
            coverage = 2;
            return;
        }
        rules = source.rulesList();
        seen = source.seenApplications();
        seenModel.clear();
        for (var i = 0; i < seen.length; ++i)
            seenModel.append({
                    "textValue": String(seen[i])
                });
        switchOn = source.enabled;
        coverage = source.coverage();
    }

    function setSwitch(on) {
        if (source)
            source.enabled = on;
        reload();
    }

    function addRule() {
        var app = appInput.text.trim();
        var position = profileChoice.currentSelect;
        if (!source || app === "" || position < 0 || position >= profiles.length)
            return;
        if (source.addRule(app, profiles[position].number))
            appInput.text = "";
        reload();
    }

    function removeSelected() {
        if (!source || selected < 0 || selected >= rules.length)
            return;
        source.removeRule(selected);
        selected = -1;
        reload();
    }

    function autoSwitchFocus() {
        appInput.focus = false;
        seenChoice.closeMenu();
        profileChoice.closeMenu();
    }

    function close() {
        autoSwitchFocus();
        visible = false;
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: autoSwitchFocus()

    CheckBox {
        objectName: "autoSwitchOn"
        x: 16
        y: 8
        textValue: screen.autoSwitchLang[1]
        isSelect: screen.switchOn
        checkBtn: screen.checkBtn
        fontFamily: screen.fontFamily
        fontNormalSize: screen.fontNormalSize
        enabled: screen.source !== null
        onBtnClick: screen.setSwitch(!screen.switchOn)
    }

    Text {
        objectName: "coverageLine"
        x: 16
        y: 32
        width: 384
        elide: Text.ElideRight
        text: screen.autoSwitchLang[Auto.coverageLine(screen.coverage)]
        color: screen.colorGray2
        font.family: screen.fontFamily
        font.pixelSize: screen.fontNormalSize
    }

    // The rules, one per row: application left, profile right.
    Rectangle {
        x: 16
        y: 56
        width: 384
        height: 144
        color: "transparent"
        border.color: screen.colorGray1

        ListView {
            id: ruleList
            objectName: "ruleList"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: screen.ruleRows
            boundsBehavior: Flickable.StopAtBounds
            delegate: Rectangle {
                id: rule
                required property var modelData
                required property int index
                width: ruleList.width
                height: 24
                color: index === screen.selected ? screen.colorOrange : "transparent"
                Text {
                    x: 8
                    width: parent.width * 0.6 - 8
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: rule.modelData.app
                    color: screen.fontColor
                    font.family: screen.fontFamily
                    font.pixelSize: screen.fontNormalSize
                }
                Text {
                    x: parent.width * 0.6
                    width: parent.width * 0.4 - 8
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: rule.modelData.profile
                    color: rule.modelData.broken ? screen.colorGray2 : screen.fontColor
                    font.family: screen.fontFamily
                    font.pixelSize: screen.fontNormalSize
                    font.italic: rule.modelData.broken
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        screen.autoSwitchFocus();
                        screen.selected = index;
                    }
                }
            }
        }
    }

    // A new rule: an application (typed, or chosen from those seen) and a
    // profile.
    Text {
        x: 16
        y: 212
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: screen.autoSwitchLang[2]
        color: screen.fontColor
        font.family: screen.fontFamily
        font.pixelSize: screen.fontNormalSize
    }
    Rectangle {
        x: 112
        y: 212
        width: 144
        height: 24
        color: screen.colorGray0
        border.color: appInput.activeFocus ? screen.colorOrange : screen.colorGray1
        TextInput {
            id: appInput
            objectName: "appInput"
            x: 6
            width: parent.width - 12
            height: parent.height
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            maximumLength: 128
            color: screen.fontColor
            selectionColor: screen.colorOrange
            font.family: screen.fontFamily
            font.pixelSize: screen.fontNormalSize
            onAccepted: screen.addRule()
        }
    }
    DropDownList {
        id: seenChoice
        objectName: "seenChoice"
        x: 264
        y: 212
        width: 136
        currentSelect: -1
        textValue: screen.autoSwitchLang[6]
        fontFamily: screen.fontFamily
        fontNormalSize: screen.fontNormalSize
        colorOrange: screen.colorOrange
        dropBtn: screen.dropBtn
        dropBtnU: screen.dropBtnU
        mdItems: ListModel {
            id: seenModel
        }
        onBtnClick: profileChoice.closeMenu()
        onValueChange: index => {
            appInput.text = screen.seen[index] || "";
            currentSelect = -1;
        }
    }

    Text {
        x: 16
        y: 248
        height: 24
        verticalAlignment: Text.AlignVCenter
        text: screen.autoSwitchLang[3]
        color: screen.fontColor
        font.family: screen.fontFamily
        font.pixelSize: screen.fontNormalSize
    }
    DropDownList {
        id: profileChoice
        objectName: "profileChoice"
        x: 112
        y: 248
        width: 144
        currentSelect: 0
        fontFamily: screen.fontFamily
        fontNormalSize: screen.fontNormalSize
        colorOrange: screen.colorOrange
        dropBtn: screen.dropBtn
        dropBtnU: screen.dropBtnU
        mdItems: ListModel {
            id: profileModel
        }
        onBtnClick: seenChoice.closeMenu()
    }

    Row {
        x: 16 + 384 - width
        y: 300
        spacing: 16
        MenuEntry {
            objectName: "removeRule"
            width: 72
            centred: true
            text: screen.autoSwitchLang[5]
            fontFamily: screen.fontFamily
            fontNormalSize: screen.fontNormalSize
            idleColor: screen.colorGray1
            colorOrange: screen.colorOrange
            enabled: screen.selected >= 0
            opacity: enabled ? 1 : 0.5
            onClicked: screen.removeSelected()
        }
        MenuEntry {
            objectName: "addRule"
            width: 72
            centred: true
            text: screen.autoSwitchLang[4]
            fontFamily: screen.fontFamily
            fontNormalSize: screen.fontNormalSize
            idleColor: screen.colorBlue
            colorOrange: screen.colorOrange
            enabled: screen.source !== null
            opacity: enabled ? 1 : 0.5
            onClicked: screen.addRule()
        }
    }
}
