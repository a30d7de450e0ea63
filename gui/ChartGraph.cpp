/*
 * Draws a chart series in up to three passes: a translucent copy shifted by the depth offset, the
 * graph itself on top, then, when enabled, value boxes above the points in the visible key range.
 * Boxes go left to right, and any that would overlap the previous one is skipped.
 */
#include "gui/ChartGraph.h"

#include "core/NumberFormat.h"

namespace zr90 {

ChartGraph::ChartGraph(QCPAxis* keyAxis, QCPAxis* valueAxis, int series)
    : QCPGraph(keyAxis, valueAxis), series_(series) {}

QString ChartGraph::markText(double value) {
    QString text = QString::fromStdString(formatDecimals(value, 3));
    // Zeros are trimmed only from a text with a point: 2.500 gives 2.5 and 3.000 gives 3, while
    // 100 stays 100.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text;
}

void ChartGraph::draw(QCPPainter* painter) {
    if (!depth_.isNull()) {
        // QCPGraph::draw uses the graph's own pen, so a copy at alpha 90 is set for the shadow
        // pass and the original is put back before the real pass.
        const QPen original = pen();
        QPen shadow = original;
        QColor colour = original.color();
        colour.setAlpha(90);
        shadow.setColor(colour);
        setPen(shadow);
        painter->save();
        painter->translate(depth_);
        QCPGraph::draw(painter);
        painter->restore();
        setPen(original);
    }
    QCPGraph::draw(painter);
    if (marksVisible_)
        drawMarks(painter);
}

void ChartGraph::drawMarks(QCPPainter* painter) {
    QCPAxis* keys = keyAxis();
    QCPAxis* values = valueAxis();
    if (!keys || !values || data()->isEmpty())
        return;
    const QCPRange range = keys->range();
    auto begin = data()->findBegin(range.lower, false);
    auto end = data()->findEnd(range.upper, false);
    const QFontMetrics metrics(painter->font());
    painter->setPen(QPen(Qt::black));
    // Each mark reserves its width plus 6 pixels to the right of its point, and the next point is
    // marked only from there on.
    double nextFreeX = -1e300;
    for (auto it = begin; it != end; ++it) {
        if (std::isnan(it->value))
            continue;
        const QPointF point = coordsToPixels(it->key, it->value);
        if (point.x() < nextFreeX)
            continue; // marks that would overlap the previous one are left out
        const QString text = markText(it->value);
        const int width = metrics.horizontalAdvance(text);
        const QRectF box(point.x() - width / 2.0 - 2, point.y() - metrics.height() - 6, width + 4,
                         metrics.height() + 2);
        painter->fillRect(box, QColor(255, 255, 225));
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, text);
        nextFreeX = point.x() + width + 6;
    }
}

} // namespace zr90
