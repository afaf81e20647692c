/*
 * Suppresses the base class's repaint on range, value and step changes while the slider's
 * rectangle and end states equal those the last paint recorded; each paint records them anew.
 */
#include "editor/SteadyScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void SteadyScrollBar::sliderChange(SliderChange change)
{
    const bool quiet =
        change == SliderRangeChange || change == SliderValueChange || change == SliderStepsChange;
    // Until the first paint nothing is recorded, so every change goes through.
    if (quiet && m_painted && shown() == *m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = shown();
    QScrollBar::paintEvent(event);
}

SteadyScrollBar::Shown SteadyScrollBar::shown() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}
