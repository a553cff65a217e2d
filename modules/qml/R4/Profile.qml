import QtQuick
import "../common"
import "../common/labels.js" as Labels
import "profilenames.js" as Names

// The profile manager: up to six named profiles. Its list is also the model
// of the title-bar selector through which the user switches profiles. A
// profile is known everywhere by the number its settings are stored under
// (entry profileNo), never by its place in the list: deleting an entry from
// the middle moves the entries below it up, but their settings stay where
// they are.
ModalFrame {
    id: profileScreen

    // The list it shows and edits (ProfileList), held by the main screen.
    property var profileList
    readonly property var profiles: profileList.model
    readonly property var profileDataModel0: profiles
    // The profile in use (its stored number), set by the main screen.
    property int profileNo: -1
    // List position of the selected entry.
    property int selectedEntry: 0
    // List position of the entry whose name is being edited, or -1.
    property int editingEntry: -1
    property string editText: ""
    property var profileLang: Labels.profile
    property string colorOrange: Theme.colorOrange
    property string colorBlue: Theme.colorBlue
    property string colorGray2: Theme.colorGray2
    property string colorGray3: Theme.colorGray3
    property int fontNormalSize: Theme.fontNormalSize
    // List position of the profile in use; the title-bar selector shows it.
    // Recomputed whenever entries come or go.
    readonly property int activePosition: profiles.count > 0 ? positionOf(profileNo) : -1
    readonly property bool canDeleteSelected: profiles.count > 0 && Names.canDelete(entries(), selectedEntry, profileNo)

    signal changeProfile(var tmpProfileNo)
    // A file was imported over the settings of profile number; the main
    // screen reloads them when that profile is the one in use.
    signal profileImported(int number)
    signal closed
    signal autoSwitchRequested

    width: 415
    height: 288
    title: profileLang[0]

    // The entries as {name, number}, for the list computations.
    function entries() {
        return profileList.entries();
    }

    function writeList() {
        profileList.writeList();
    }

    // The screen as it opens: nothing being renamed, the profile in use
    // selected. The list itself is read by the main screen at start.
    function init() {
        editingEntry = -1;
        contextMenu.visible = false;
        selectedEntry = Math.max(0, positionOf(profileNo));
    }

    // The first entry carries the language's name for the standard profile.
    function refreshTexts() {
        profileList.renameStandard(profileLang[5]);
    }

    function positionOf(number) {
        return profileList.positionOf(number);
    }

    function numberAt(position) {
        return profileList.numberAt(position);
    }

    // New: the smallest free name and number, starting from the factory
    // settings. Nothing happens with six profiles.
    function newProfile() {
        profileFocus();
        var list = entries();
        var number = Names.newNumber(list);
        if (number < 0)
            return;
        profiles.append({
                "textValue": Names.newName(list),
                "profileNo": number
            });
        selectedEntry = profiles.count - 1;
        writeList();
        ui_View.resetProfile(number);
    }

    // Import: a file the user chooses becomes a new profile; with six
    // profiles it replaces the selected one. The entry is added only once
    // the file has been taken, so a cancelled or refused import leaves the
    // list as it was.
    function importProfile() {
        profileFocus();
        var list = entries();
        var target = Names.importTarget(list, selectedEntry);
        if (target.number < 0 || !ui_View.loadProfile(target.number))
            return;
        if (target.isNew) {
            profiles.append({
                    "textValue": Names.newName(list),
                    "profileNo": target.number
                });
            selectedEntry = profiles.count - 1;
            writeList();
        }
        profileImported(target.number);
    }

    // Export writes the settings of the entry the menu was opened on.
    function exportProfile() {
        contextMenu.visible = false;
        var number = numberAt(selectedEntry);
        if (number >= 0)
            ui_View.saveProfile(number);
    }

    // The standard profile and the one in use cannot be deleted. The stored
    // settings stay; a later New starts that number from the defaults.
    function deleteSelected() {
        contextMenu.visible = false;
        if (!Names.canDelete(entries(), selectedEntry, profileNo))
            return;
        profiles.remove(selectedEntry);
        selectedEntry = Math.min(selectedEntry, profiles.count - 1);
        writeList();
    }

    function startEdit(position) {
        endEdit();
        contextMenu.visible = false;
        selectedEntry = position;
        editText = profiles.get(position).textValue;
        editingEntry = position;
    }

    // Ends a rename: a name that no entry holds replaces the old one.
    function endEdit() {
        if (editingEntry < 0)
            return;
        var position = editingEntry;
        editingEntry = -1;
        if (position >= profiles.count || !Names.acceptsName(entries(), editText))
            return;
        profiles.setProperty(position, "textValue", editText);
        writeList();
    }

    function entryClicked(position, rightButton, menuX, menuY) {
        endEdit();
        selectedEntry = position;
        if (!rightButton) {
            contextMenu.visible = false;
            return;
        }
        contextMenu.x = Math.max(0, Math.min(menuX, page.width - contextMenu.width));
        contextMenu.y = Math.max(0, Math.min(menuY, page.height - contextMenu.height));
        contextMenu.visible = true;
    }

    function profileFocus() {
        endEdit();
        contextMenu.visible = false;
    }

    function close() {
        visible = false;
        profileFocus();
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: profileFocus()

    Item {
        id: page
        width: profileScreen.width
        height: profileScreen.height - 40

        // The frame of the list, just outside its six rows.
        Rectangle {
            x: 15
            y: 15
            width: 386
            height: 182
            color: "transparent"
            border.color: profileScreen.colorGray1
        }

        ListView {
            id: listView
            objectName: "profileList"
            x: 16
            y: 16
            width: 384
            height: Math.min(180, profileScreen.profiles.count * 27)
            clip: true
            interactive: false
            model: profileScreen.profiles
            delegate: Rectangle {
                id: entry
                required property int index
                required property string textValue
                readonly property bool editing: index === profileScreen.editingEntry

                width: 384
                height: 27
                color: (entryArea.containsMouse || index === profileScreen.selectedEntry) ? profileScreen.colorOrange : "transparent"

                Text {
                    x: 12
                    width: parent.width - 24
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    visible: !entry.editing
                    text: entry.textValue
                    color: profileScreen.fontColor
                    font.family: profileScreen.fontFamily
                    font.pixelSize: profileScreen.fontNormalSize
                }

                MouseArea {
                    id: entryArea
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: mouse => {
                        var at = mapToItem(page, mouse.x, mouse.y);
                        profileScreen.entryClicked(entry.index, mouse.button === Qt.RightButton, at.x, at.y);
                    }
                    onDoubleClicked: mouse => {
                        if (mouse.button === Qt.LeftButton)
                            profileScreen.startEdit(entry.index);
                    }
                }

                InlineEditor {
                    x: 4
                    y: 3
                    width: parent.width - 8
                    height: parent.height - 6
                    inputName: "nameEditor"
                    editing: entry.editing
                    text: entry.textValue
                    maximumLength: 32
                    color: profileScreen.colorGray0
                    border.color: profileScreen.colorGray3
                    textMargin: 8
                    selectionColor: profileScreen.colorOrange
                    selectedTextColor: profileScreen.fontColor
                    textColor: profileScreen.fontColor
                    font.family: profileScreen.fontFamily
                    font.pixelSize: profileScreen.fontNormalSize
                    onEdited: text => profileScreen.editText = text
                    onAccepted: profileScreen.endEdit()
                    onCancelled: {
                        profileScreen.editText = entry.textValue;
                        profileScreen.endEdit();
                    }
                    onFocusLost: profileScreen.endEdit()
                }
            }
        }

        // The automatic profile's rules, on a screen of their own.
        MenuEntry {
            objectName: "autoSwitchButton"
            x: 16
            y: 208
            width: 96
            centred: true
            text: profileScreen.profileLang[6]
            fontFamily: profileScreen.fontFamily
            fontNormalSize: profileScreen.fontNormalSize
            idleColor: profileScreen.colorBlue
            colorOrange: profileScreen.colorOrange
            onClicked: profileScreen.autoSwitchRequested()
        }

        Row {
            x: 16 + 384 - width
            y: 208
            spacing: 16

            MenuEntry {
                objectName: "newButton"
                width: 64
                centred: true
                text: profileScreen.profileLang[1]
                fontFamily: profileScreen.fontFamily
                fontNormalSize: profileScreen.fontNormalSize
                idleColor: profileScreen.colorBlue
                colorOrange: profileScreen.colorOrange
                onClicked: profileScreen.newProfile()
            }
            MenuEntry {
                objectName: "importButton"
                width: 64
                centred: true
                text: profileScreen.profileLang[2]
                fontFamily: profileScreen.fontFamily
                fontNormalSize: profileScreen.fontNormalSize
                idleColor: profileScreen.colorBlue
                colorOrange: profileScreen.colorOrange
                onClicked: profileScreen.importProfile()
            }
        }

        // Opened by a right click on an entry, at the pointer.
        Rectangle {
            id: contextMenu
            objectName: "contextMenu"
            width: 100
            height: 48
            visible: false
            color: profileScreen.colorGray0
            border.color: profileScreen.colorGray1

            Column {
                MenuEntry {
                    objectName: "deleteEntry"
                    width: 100
                    text: profileScreen.profileLang[3]
                    fontFamily: profileScreen.fontFamily
                    fontNormalSize: profileScreen.fontNormalSize
                    // Shown grey where it would do nothing.
                    fontColor: profileScreen.canDeleteSelected ? profileScreen.fontColor : profileScreen.colorGray2
                    idleColor: "transparent"
                    colorOrange: profileScreen.colorOrange
                    onClicked: profileScreen.deleteSelected()
                }
                MenuEntry {
                    objectName: "exportEntry"
                    width: 100
                    text: profileScreen.profileLang[4]
                    fontFamily: profileScreen.fontFamily
                    fontNormalSize: profileScreen.fontNormalSize
                    idleColor: "transparent"
                    colorOrange: profileScreen.colorOrange
                    onClicked: profileScreen.exportProfile()
                }
            }
        }
    }
}
