#pragma once

// The busy cursor for the length of a command that may take more than half a second (a copy,
// an export, a search or summary over a big archive, printing), taken away on every path out.
// Keep its scope to the work itself: a message box shown while it lives would show the busy
// cursor too.
class BusyCursor final
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
