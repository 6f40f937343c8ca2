#include "platform/qt/MessageFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {

// QMessageBox's own label, by the name Qt gives it.
const char* const MessageLabel = "qt_msgbox_label";

// The width QMessageBox wraps a long text at.
int WrapWidth(const QRect& area) {
    return std::min(area.width() / 2, 500);
}

} // namespace

void FitMessage(QMessageBox& box, const QRect& area) {
    auto* label = box.findChild<QLabel*>(MessageLabel);
    if (label == nullptr || label->isHidden() || box.layout() == nullptr)
        return;
    const int width = WrapWidth(area);
    const int maxHeight = area.height() / 2;
    const QFontMetrics metrics(label->font());
    const QRect unbounded(0, 0, width, 1 << 24);
    const QRect wrapped = metrics.boundingRect(unbounded, Qt::TextWordWrap, box.text());
    if (wrapped.width() <= width && wrapped.height() <= maxHeight)
        return;

    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("MessageView"));
    view->setPlainText(box.text());
    view->setReadOnly(true);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->setFont(label->font());
    // Return and Escape still go to the box's buttons.
    view->setFocusPolicy(Qt::ClickFocus);
    const int lines = metrics.boundingRect(unbounded, Qt::TextWrapAnywhere, box.text()).height();
    const int margins = 2 * static_cast<int>(view->document()->documentMargin());
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view->setFixedSize(width + margins + scrollBar, std::min(lines + margins, maxHeight));
    delete box.layout()->replaceWidget(label, view);
    label->hide();
}

int TitleWidth(const QMessageBox& box) {
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleBar = std::max(
        box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box), metrics.height());
    return metrics.horizontalAdvance(box.windowTitle()) + 3 * titleBar;
}

bool FitTitle(QMessageBox& box) {
    const int width = TitleWidth(box);
    if (box.width() >= width)
        return false;
    box.setFixedWidth(width);
    return true;
}

} // namespace platform
