#pragma once

#include <functional>

class QWidget;
struct TRecConducente;

// Where the driver search hands the driver the user double-clicked. The sheet editor is one:
// it sits beside the driver registry, not above it, so neither knows the other's windows.
class DriverPickTarget
{
public:
    virtual void takeDriver(const TRecConducente &driver) = 0;

protected:
    ~DriverPickTarget() = default;
};

// Opens the driver search modally over `opener`; a pick goes to `target`. Whoever builds the
// sheet editor gives it one.
using DriverPicker = std::function<void(QWidget *opener, DriverPickTarget &target)>;
