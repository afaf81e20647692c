#pragma once

#include <QRect>
#include <QScrollBar>

#include <optional>

// A scroll bar that paints itself again only when what it shows changes.
// A scroll bar repaints whole whenever its range, page step or value is
// set, even where its slider keeps its pixels: in a long document that is
// every edit that adds or takes away a line, and the bar's repaint costs
// more than the edit.
class SteadyScrollBar : public QScrollBar
{
public:
    explicit SteadyScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the bar shows of its state: the slider, and whether it stands
    // at either end, where the arrows may look disabled.
    struct Shown
    {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Shown &other) const = default;
    };

    Shown shown() const;

    // What the last paint showed.
    std::optional<Shown> m_painted;
};
