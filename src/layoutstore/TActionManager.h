#pragma once

#include "framework/ActionList.h"
#include "framework/Component.h"
#include "layoutstore/LayoutRecord.h"
#include "layoutstore/PrioritySchedule.h"
#include "layoutstore/StoredLayout.h"

// The window's action list. It also keeps the command bars' layout and
// carries it across sessions in its layout file: read when the window's
// design has loaded, written in the program's exit step.
class TActionManager : public ActionList, public Component
{
    Q_OBJECT

public:
    // What the window's design stores with the action manager: the layout
    // file's plain name, the style and a design position kept for the file.
    struct Settings
    {
        QString fileName;
        QString styleName;
        qint32 left = 0;
        qint32 top = 0;
    };

    explicit TActionManager(QObject *owner = nullptr);

    void setSettings(const Settings &settings);
    // The bar layout the window is designed with: the bars start with it
    // when no layout file replaces it.
    void setStoredLayout(const StoredLayout &layout) { m_storedLayout = layout; }

    TImageList *images() const { return m_record.images; }
    void setImages(TImageList *images) { m_record.images = images; }

    ActionBars &actionBars() { return m_record.actionBars; }
    const ActionBars &actionBars() const { return m_record.actionBars; }
    const PrioritySchedule &prioritySchedule() const { return m_prioritySchedule; }
    QString fileName() const { return m_record.fileName; }
    // The layout file: its name within the directory that was current at
    // start-up. Empty before start-up.
    QString layoutPath() const;

    // Start-up: the layout file, or the stored layout, then the bars.
    void loaded() override;
    // The program ends: the layout file is written.
    void exiting() override;

private:
    void readLayoutFile(const QString &path);
    void buildBars();
    void writeLayoutFile();

    LayoutRecord m_record;
    StoredLayout m_storedLayout;
    PrioritySchedule m_prioritySchedule;
    QString m_layoutDirectory;
};
