// The picker base: opening for one cell, commit and refusal, the lists by the position rule,
// the shared heading, OK button and preset box, and the number check.
#include "ladder/ui/picker_dialog.h"

#include "common/ui/text_fit.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace brenvik::ladder {

std::optional<int> parseWholeNumber(const QString& text, int lo, int hi) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<int>(r);
}

PickerDialog::PickerDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint) {
    setWindowModality(Qt::ApplicationModal);
}

void PickerDialog::setTabChain(const std::vector<QWidget*>& chain) {
    for (size_t k = 1; k < chain.size(); ++k)
        setTabOrder(chain[k - 1], chain[k]);
    firstInChain_ = chain.empty() ? nullptr : chain.front();
}

void PickerDialog::openFor(int row, int column) {
    if (open_) {
        raise();
        return;
    }
    open_ = true;
    row_ = row;
    column_ = column;
    applyDefaults();
    show();
    activateWindow();
    if (firstInChain_) firstInChain_->setFocus();
}

void PickerDialog::retarget(int row, int column) {
    if (!open_) return;
    row_ = row;
    column_ = column;
}

void PickerDialog::dismiss() {
    open_ = false;
    hide();
}

void PickerDialog::commit(PickerChoice choice) {
    if (!open_) return;
    open_ = false;
    choice.row = row_;
    choice.column = column_;
    hide();
    if (onCommit) onCommit(choice);
}

void PickerDialog::refuse(const QString& message) {
    if (showMessage) {
        showMessage(message);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok, this);
    box.exec();
}

void PickerDialog::reject() {
    if (open_) closeBox();
}

void PickerDialog::closeEvent(QCloseEvent* event) {
    if (open_) closeBox();
    if (open_)
        event->ignore(); // a refused number keeps the picker open
    else
        event->accept();
}

QListWidget* PickerDialog::makeList(QWidget* parent, const OperandList& list, int left, int top, int width,
                                    int height, bool fitCaption) {
    // The label may reach a little past its list, never into the neighbour's label.
    auto* label = new QLabel(list.label, parent);
    label->setGeometry(twips(left, top - 240, width + kLabelOverhang, 240));
    if (fitCaption) fitLabel(label);
    auto* w = new QListWidget(parent);
    w->setObjectName(list.name);
    w->setGeometry(twips(left, top, width, height));
    label->setBuddy(w);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int p = 0; p < list.count; ++p) {
        const QString entry = list.bits ? QString("%1%2.%3").arg(list.area).arg(p / 8).arg(p % 8)
                                        : QString("%1%2").arg(list.area).arg(p);
        w->addItem(entry);
    }
    return w;
}

QLabel* PickerDialog::captionOf(const QListWidget* list) {
    for (QLabel* label : list->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == list) return label;
    return nullptr;
}

PickerChoice PickerDialog::pickOf(const OperandList& list, int position) {
    PickerChoice c;
    c.area = list.area;
    const int p = std::max(position, 0);
    c.byte = list.bits ? p / 8 : p / 10;
    c.bit = list.bits ? p % 8 : p % 10;
    return c;
}

QRect PickerDialog::twips(int left, int top, int width, int height) {
    return QRect(left / kT, top / kT, width / kT, height / kT);
}

QLabel* PickerDialog::titleLabel(QWidget* parent, int width) {
    auto* t = new QLabel("Scegli Indirizzo Risorsa", parent);
    t->setObjectName("Tipo");
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    t->setFont(f);
    t->setStyleSheet("color:#0000ff");
    t->setAlignment(Qt::AlignHCenter);
    t->setGeometry(0, 60 / kT, width, 330 / kT);
    fitLabel(t);
    auto* dark = new QFrame(parent);
    dark->setGeometry(0, 410 / kT, width, 1);
    dark->setStyleSheet("background:#808080");
    auto* light = new QFrame(parent);
    light->setGeometry(0, 420 / kT + 1, width, 1);
    light->setStyleSheet("background:#ffffff");
    return t;
}

QPushButton* PickerDialog::makeOkButton(QWidget* parent, const char* name, const char* caption,
                                        const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

PresetField PickerDialog::presetField(QWidget* parent, const QRect& text, const QRect& bar) {
    PresetField f;
    f.text = new QLineEdit("0", parent);
    f.text->setObjectName("Text1");
    QFont bold = f.text->font();
    bold.setBold(true);
    bold.setPointSize(12);
    f.text->setFont(bold);
    f.text->setGeometry(text);
    f.spinner = new QScrollBar(Qt::Vertical, parent);
    f.spinner->setObjectName("VScroll1");
    f.spinner->setRange(0, 255);
    f.spinner->setValue(255);
    f.spinner->setGeometry(bar);
    QLineEdit* box = f.text;
    QObject::connect(f.spinner, &QScrollBar::valueChanged, parent,
                     [box](int v) { box->setText(QString::number(255 - v)); });
    return f;
}

void PickerDialog::resetPreset(const PresetField& f) {
    f.spinner->setValue(255);
    f.text->setText("0");
}

// ---- Lists of Ingressi_f and Uscite

void OperandListGroup::build(PickerDialog* owner, const std::vector<OperandList>& specs,
                             const std::vector<int>& lefts) {
    specs_ = specs;
    for (size_t i = 0; i < specs_.size(); ++i) {
        QListWidget* w = PickerDialog::makeList(owner, specs_[i], lefts[i], 780, 975, 1620, false);
        // Only a selected entry is a pick: the focus entering a list makes its first entry
        // current without selecting it, and that must not change the operand.
        QObject::connect(w, &QListWidget::itemSelectionChanged, owner, [this, i, w] {
            const QList<QListWidgetItem*> chosen = w->selectedItems();
            if (!chosen.isEmpty()) pickFrom(i, w->row(chosen.front()));
        });
        lists_.push_back(w);
    }
    layCaptions();
}

void OperandListGroup::layCaptions() {
    std::vector<QLabel*> captions;
    for (QListWidget* w : lists_)
        captions.push_back(PickerDialog::captionOf(w));
    const QFont base = captions.front()->font();
    if (base.pointSizeF() <= 0) return; // a pixel-sized font is laid out on purpose
    // The largest size at which every caption fits: a caption wider than its place takes room on
    // its left, up to one list gap from the caption before it, and keeps that gap to the next.
    fitPoints(base.pointSizeF(), [&](double points) {
        QFont font = base;
        font.setPointSizeF(points);
        const QFontMetrics fm(font);
        bool allFit = true;
        int previousEnd = 0;
        for (size_t i = 0; i < captions.size(); ++i) {
            QLabel* caption = captions[i];
            const QRect list = lists_[i]->geometry();
            caption->setFont(font);
            const int need = fm.horizontalAdvance(caption->text());
            QRect box = caption->geometry();
            box.setLeft(list.left());
            box.setRight(list.right() + PickerDialog::kLabelOverhang / PickerDialog::kT);
            if (need > box.width() && i > 0) {
                const int gap = list.left() - lists_[i - 1]->geometry().right() - 1;
                box.setRight(list.right());
                box.setLeft(std::max(box.right() + 1 - need, previousEnd + gap));
            }
            caption->setGeometry(box);
            previousEnd = box.left() + std::min(need, box.width());
            allFit = allFit && labelFits(caption);
        }
        return allFit;
    });
}

QListWidget* OperandListGroup::list(const char* name) const {
    for (QListWidget* w : lists_)
        if (w->objectName() == name) return w;
    return nullptr;
}

void OperandListGroup::pickFrom(size_t listIndex, int position) {
    for (size_t k = 0; k < lists_.size(); ++k)
        if (k != listIndex) {
            QSignalBlocker block(lists_[k]);
            lists_[k]->clearSelection();
            lists_[k]->setCurrentRow(-1);
        }
    pick_ = PickerDialog::pickOf(specs_[listIndex], position);
}

void OperandListGroup::selectFirst() {
    lists_[0]->setCurrentRow(0);
    pickFrom(0, 0);
}

void OperandListGroup::clear() {
    for (QListWidget* w : lists_) {
        QSignalBlocker block(w);
        w->clearSelection();
        w->setCurrentRow(-1);
    }
}

} // namespace brenvik::ladder
