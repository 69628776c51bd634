/*
 * Checks exactly the button whose id matches and unchecks all the others, with signals blocked on
 * the group and on each button. Exclusivity is switched off during the loop because an exclusive
 * group refuses to uncheck its checked button. With an id no button has, such as -1, every button
 * ends unchecked.
 */
#include "ui/dialogs/select_option.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalBlocker>

namespace vesk {

void select_option(QButtonGroup* group, int id)
{
    const QSignalBlocker quiet(group);
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        const QSignalBlocker quiet_button(b);
        b->setChecked(group->id(b) == id);
    }
    group->setExclusive(true);
}

} // namespace vesk
