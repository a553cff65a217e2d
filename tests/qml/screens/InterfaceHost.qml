import QtQuick

// What every screen test repeats: a window-sized item in which the whole
// interface is made from the rig (the real bridge and the virtual mouse), and
// the look-up of its parts by name.
Item {
    id: host

    // The interface, as the program loads it; each test makes its own with
    // createTemporaryObject(interfaceComponent, top) and starts it with
    // initUI().
    property Component interfaceComponent: Component {
        Loader {
            source: rig.interfaceSource()
        }
    }

    // The item below item (item included) whose objectName is name, or null.
    // A drop-down's open list lives in a popup: its items hang under
    // contentData, which the toolkit's own look-up does not search.
    function findChild(item, name) {
        if (item.objectName === name)
            return item;
        var kids = item.contentData || item.data || item.children || [];
        for (var i = 0; i < kids.length; ++i) {
            var hit = findChild(kids[i], name);
            if (hit)
                return hit;
        }
        return null;
    }

    // Whether a started interface is up: the start-up picture gone and the
    // window usable.
    function interfaceUp(root) {
        return rig.viewEnabled() && root.mainScreenUp;
    }

    width: 1024
    height: 640
}
