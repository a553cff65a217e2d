import QtQuick
import QtTest
import "qrc:/modules/qml/R4/profilenames.js" as Names

// The profile list as stored in the name file, and the profile manager's
// choices of names and numbers.
Item {
    function entry(name, number) {
        return {
            "name": name,
            "number": number
        };
    }

    TestCase {
        name: "ProfileNames"

        function test_parse_data() {
            return [{
                    "tag": "one entry with the marker",
                    "texts": ["Standard0", "loadermorvek"],
                    "entries": [entry("Standard", 0)],
                    "problems": 0
                }, {
                    "tag": "name ending in digits",
                    "texts": ["Standard0", "profile_12", "Game35"],
                    "entries": [entry("Standard", 0), entry("profile_1", 2), entry("Game3", 5)],
                    "problems": 0
                }, {
                    "tag": "duplicate numbers keep the first",
                    "texts": ["Standard0", "A1", "B1", "C2"],
                    "entries": [entry("Standard", 0), entry("A", 1), entry("C", 2)],
                    "problems": 1
                }, {
                    "tag": "numbers outside 0..5 and bare digits",
                    "texts": ["Standard0", "A6", "B", "3", "Cx", "D4"],
                    "entries": [entry("Standard", 0), entry("D", 4)],
                    "problems": 4
                }, {
                    "tag": "more than six keeps six",
                    "texts": ["S0", "A1", "B2", "C3", "D4", "E5", "F1", "G2"],
                    "entries": [entry("S", 0), entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5)],
                    "problems": 2
                }, {
                    "tag": "no standard profile",
                    "texts": ["A1", "B2"],
                    "entries": [entry("", 0), entry("A", 1), entry("B", 2)],
                    "problems": 1
                }, {
                    "tag": "standard profile moved to the top",
                    "texts": ["A1", "S0"],
                    "entries": [entry("S", 0), entry("A", 1)],
                    "problems": 1
                }, {
                    "tag": "nothing stored",
                    "texts": [],
                    "entries": [entry("", 0)],
                    "problems": 1
                }, {
                    "tag": "a marker that is not the second of two is a name",
                    "texts": ["S0", "A1", "loadermorvek"],
                    "entries": [entry("S", 0), entry("A", 1)],
                    "problems": 1
                },];
        }

        function test_parse(data) {
            var parsed = Names.parse(data.texts);
            compare(parsed.entries, data.entries);
            compare(parsed.problems.length, data.problems);
        }

        function test_storedTexts() {
            // Game holding number 2 is stored as Game2.
            compare(Names.storedTexts([entry("Standard", 0), entry("Game", 2)]), ["Standard0", "Game2"]);
            compare(Names.parse(Names.storedTexts([entry("x1", 3)]).concat(["S0"])).entries, [entry("S", 0), entry("x1", 3)]);
        }

        function test_newNameAndNumber_data() {
            return [{
                    "tag": "standard only",
                    "entries": [entry("Standard", 0)],
                    "name": "profile_0",
                    "number": 1
                }, {
                    "tag": "gaps are filled first",
                    "entries": [entry("Standard", 0), entry("profile_1", 2), entry("profile_0", 4)],
                    "name": "profile_2",
                    "number": 1
                }, {
                    "tag": "renamed profiles free their names",
                    "entries": [entry("Standard", 0), entry("Game", 1), entry("profile_1", 2)],
                    "name": "profile_0",
                    "number": 3
                }, {
                    "tag": "six is full",
                    "entries": [entry("S", 0), entry("A", 1), entry("B", 2), entry("C", 3), entry("D", 4), entry("E", 5)],
                    "name": "profile_0",
                    "number": -1
                },];
        }

        function test_newNameAndNumber(data) {
            compare(Names.newName(data.entries), data.name);
            compare(Names.newNumber(data.entries), data.number);
        }

        function test_importTarget_data() {
            var full = [entry("S", 0), entry("A", 1), entry("B", 2), entry("C", 5), entry("D", 4), entry("E", 3)];
            return [{
                    "tag": "room: a new profile",
                    "entries": [entry("Standard", 0), entry("A", 2)],
                    "selected": 1,
                    "target": {
                        "number": 1,
                        "isNew": true
                    }
                }, {
                    "tag": "full: over the selected entry",
                    "entries": full,
                    "selected": 3,
                    "target": {
                        "number": 5,
                        "isNew": false
                    }
                }, {
                    "tag": "full, nothing selected",
                    "entries": full,
                    "selected": -1,
                    "target": {
                        "number": -1,
                        "isNew": false
                    }
                },];
        }

        function test_importTarget(data) {
            compare(Names.importTarget(data.entries, data.selected), data.target);
        }

        function test_canDelete_data() {
            var list = [entry("Standard", 0), entry("A", 1), entry("B", 3)];
            return [{
                    "tag": "the standard profile",
                    "entries": list,
                    "position": 0,
                    "active": 3,
                    "result": false
                }, {
                    "tag": "the profile in use",
                    "entries": list,
                    "position": 2,
                    "active": 3,
                    "result": false
                }, {
                    "tag": "another profile",
                    "entries": list,
                    "position": 1,
                    "active": 3,
                    "result": true
                }, {
                    "tag": "no such position",
                    "entries": list,
                    "position": 3,
                    "active": 0,
                    "result": false
                },];
        }

        function test_canDelete(data) {
            compare(Names.canDelete(data.entries, data.position, data.active), data.result);
        }

        function test_acceptsName_data() {
            return [{
                    "tag": "a new name",
                    "name": "Game",
                    "result": true
                }, {
                    "tag": "a name held by another entry",
                    "name": "A",
                    "result": false
                }, {
                    "tag": "its own name",
                    "name": "Standard",
                    "result": false
                }, {
                    "tag": "blank",
                    "name": "  ",
                    "result": false
                }, {
                    "tag": "empty",
                    "name": "",
                    "result": false
                },];
        }

        function test_acceptsName(data) {
            compare(Names.acceptsName([entry("Standard", 0), entry("A", 1)], data.name), data.result);
        }
    }
}
