#pragma once
// The update object of a data set with cached updates: the statements that apply a cached
// change, with :FIELD for the new values and :OLD_FIELD for the values as read. A kind of
// change whose statement is empty is not written anywhere: an update object with no statements
// keeps every change in memory (marks in a search dialog, rows a return reader hands the host).
#include "platform/data/Strings.h"

namespace kelto {

class UpdateSQL {
public:
    Strings ModifySQL;
    Strings InsertSQL;
    Strings DeleteSQL;
};

}  // namespace kelto
