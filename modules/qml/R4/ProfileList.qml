import QtQuick
import "profilenames.js" as Names

// The profiles as the title-bar selector and the profile manager list them:
// {textValue, profileNo} per entry. A profile is known everywhere by the
// number its settings are stored under, never by its place in the list.
// The main screen holds one from the start; the profile manager, made the
// first time it opens, shows and edits the same list.
QtObject {
    id: list

    // The profile in use (its stored number).
    property int profileNo: -1
    readonly property ListModel model: ListModel {
    }

    // The entries as {name, number}, for the list computations.
    function entries() {
        let out = [];
        for (let i = 0; i < model.count; ++i)
            out.push({
                    "name": model.get(i).textValue,
                    "number": model.get(i).profileNo
                });
        return out;
    }

    // List position of the entry holding a stored profile number (-1: none).
    function positionOf(number) {
        for (var i = 0; i < model.count; ++i) {
            if (model.get(i).profileNo === number)
                return i;
        }
        return -1;
    }

    // Stored profile number of a list position (-1: none).
    function numberAt(position) {
        if (position < 0 || position >= model.count)
            return -1;
        return model.get(position).profileNo;
    }

    function writeList() {
        Names.write(ui_View, entries());
    }

    // Reads the stored list; the first entry carries the language's name for
    // the standard profile.
    function load(standardName) {
        var read = Names.load(ui_View, standardName);
        model.clear();
        for (var i = 0; i < read.length; ++i)
            model.append({
                    "textValue": read[i].name,
                    "profileNo": read[i].number
                });
    }

    // The standard profile's name again, after the language changed.
    function renameStandard(standardName) {
        if (model.count === 0)
            return;
        model.setProperty(0, "textValue", standardName);
        writeList();
    }
}
