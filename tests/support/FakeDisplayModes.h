/*
 * Stands in for the display mode service in tests, appending each call to its own list. testMode
 * accepts a mode only when its width and height are among the offered sizes. Applying changes size
 * only while applyWorks holds, and applyAndKeep also moves keptSize, which restoreKept returns to.
 */
#pragma once
// A display in memory: offers a set of sizes, records every call.
#include "display/DisplayModeService.h"
#include <QList>
#include <QSize>

struct FakeDisplayModes : display::DisplayModeService {
    QList<QSize> offered;
    QSize size{1280, 1024};
    int depth = 32;
    bool applyWorks = true;
    // Declared after size, so it starts at 1280x1024.
    QSize keptSize = size;

    QList<display::DisplayMode> tested;
    QList<display::DisplayMode> appliedTemporary;
    QList<display::DisplayMode> appliedAndKept;
    int restores = 0;

    bool testMode(const display::DisplayMode &mode) override
    {
        tested.append(mode);
        // Depth is not compared: 1024x768 at 16 bits passes when 1024x768 is offered.
        return offered.contains(QSize(mode.width, mode.height));
    }
    bool applyTemporary(const display::DisplayMode &mode) override
    {
        appliedTemporary.append(mode);
        if (applyWorks)
            size = QSize(mode.width, mode.height);
        return applyWorks;
    }
    bool applyAndKeep(const display::DisplayMode &mode) override
    {
        appliedAndKept.append(mode);
        if (applyWorks)
            size = keptSize = QSize(mode.width, mode.height);
        return applyWorks;
    }
    bool restoreKept() override
    {
        ++restores;
        if (applyWorks)
            size = keptSize;
        return applyWorks;
    }
    QSize currentSize() override { return size; }
    int currentDepth() override { return depth; }
};
