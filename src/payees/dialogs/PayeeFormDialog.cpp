/*
 * Builds the frame shared by the payee form dialogs and binds its controls to a PayeeFormFrame
 * that holds the values and rule findings. Each factory (textEdit, numberEdit, listBox, comboEdit)
 * makes one control and pushes one show and one read closure, so showValues and readControls move
 * every value in creation order without knowing the fields. Each PayeeField's marker pair is shown
 * by showFindings from the frame's findings after load or Save. A failed Save focuses the first
 * marked entry in reading order. A tall form sits in a scroll area and is sized and placed to fit
 * the screen, then placed again once its real window frame is known.
 */
#include "payees/dialogs/PayeeFormDialog.h"

#include "payees/dialogs/LayoutTabOrder.h"
#include "report/AppContext.h"
#include "widgets/DateListsTyping.h"
#include "widgets/DialogKit.h"
#include "widgets/WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace
{

// Draws the 14 by 14 warning image: a yellow triangle with a bold "!" centred a little below its
// apex.
QPixmap warningMarkerPixmap()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 215, 0));
    painter.drawPolygon(QPolygon({ QPoint(7, 0), QPoint(13, 13), QPoint(0, 13) }));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(QRect(0, 3, 14, 11), Qt::AlignCenter, QStringLiteral("!"));
    return pixmap;
}

QFont tahoma(int points, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Right-aligned, so captions in a grid column end against their fields.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Keeps a box at least as wide as its value needs, up to its natural width:
// a line that shows later ("Amount Validation") takes its room elsewhere,
// never from the value. A longer value scrolls in its box as ever.
class ValueWidth : public QObject
{
public:
    // Parented to the edit, so it is deleted with it; it fits once now and again on every text
    // change.
    explicit ValueWidth(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &ValueWidth::fit);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Font, style and polish changes alter the measured width, so the minimum is recomputed;
        // the event is never consumed.
        if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish)
            fit();
        return false;
    }

private:
    void fit()
    {
        // Builds the same frame option the line edit uses for its own size hint, so
        // sizeFromContents adds the same frame.
        QStyleOptionFrame option;
        option.initFrom(m_edit);
        option.lineWidth
            = m_edit->hasFrame() ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edit) : 0;
        option.state |= QStyle::State_Sunken;
        // The edit's own margin of 2 pixels each side, and its cursor.
        constexpr int kEditRoom = 2 * 2 + 1;
        const QMargins text = m_edit->textMargins();
        const QMargins contents = m_edit->contentsMargins();
        const QFontMetrics metrics = m_edit->fontMetrics();
        // The width is the text's advance plus 5 pixels of edit room plus the text and contents
        // margins on both sides; the height is one line of the font.
        const QSize content(metrics.horizontalAdvance(m_edit->text()) + kEditRoom + text.left() + text.right()
                + contents.left() + contents.right(),
            metrics.height());
        const int needed = m_edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, m_edit).width();
        // Clamped between the minimum hint and the natural hint. Example: with a natural width of
        // 120 and a minimum of 40, a need of 180 gives 120, a need of 60 gives 60, and a need of
        // 30 gives 40.
        const int width = std::max(std::min(needed, m_edit->sizeHint().width()), m_edit->minimumSizeHint().width());
        // Never above the edit's maximum width, so a box of capped width is not forced wider.
        m_edit->setMinimumWidth(std::min(width, m_edit->maximumWidth()));
    }

    QLineEdit* m_edit;
};

} // namespace

void keepValueWhole(QLineEdit* edit)
{
    // The edit owns the helper through its QObject parent; no pointer is kept.
    new ValueWidth(edit);
}

namespace
{

// A box the program fills shows its value from the first character, as
// desktop edit boxes do, until the user moves in it.
void showFromStart(QLineEdit* edit, const QString& value)
{
    edit->setText(value);
    // Without this, setText leaves the cursor at the end and a long value would show only its
    // tail.
    edit->setCursorPosition(0);
}

const QString kIgnoreTip
    = QStringLiteral("Indicates one or more fields may be incorrect. Review and if field is correct choose Ignore "
                     "Warnings to force a Save.");
const QString kIgnoreTipFiled
    = QStringLiteral("Indicates one or more fields may be incorrect. Review and if filed is correct choose Ignore "
                     "Warnings to force a Save.");

} // namespace

// Inclusive at both ends and counting down when from > to; each item is zero-padded to width.
// Example: (1, 3, 2) gives "01", "02", "03", and from == to gives one item.
QStringList numberItems(int from, int to, int width)
{
    QStringList items;
    const int step = from <= to ? 1 : -1;
    for (int n = from; n != to + step; n += step)
        items << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    return items;
}

QStringList birthYearItems()
{
    // "0000" comes first, then the years from 2019 down to 1900.
    return QStringList { QStringLiteral("0000") } + numberItems(2019, 1900, 4);
}

WarningMarker::WarningMarker(QWidget* parent)
    : QLabel(parent)
{
    // The marker starts hidden; showFindings shows it when its field has a warning.
    setPixmap(warningMarkerPixmap());
    setFixedSize(14, 14);
    setToolTip(QStringLiteral("Please check this field"));
    hide();
}

PayeeFormDialog::PayeeFormDialog(AppContext& context, PayeeFormFrame& form, const PayeeFormLook& look, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_form(form)
    , m_look(look)
{
    setWindowTitle(look.windowTitle);
    setApplicationIcon(this);
    buildCommon();
}

MyGroupBox* PayeeFormDialog::groupBox(const QString& captionText, const QString& objectName)
{
    auto* group = new MyGroupBox(captionText, m_body);
    group->setObjectName(objectName);
    group->setCaptionColor(kCaptionBlue);
    return group;
}

// One pair widget per field: a second call for the same field returns the existing pair through
// its error marker's parent, without building another one.
QWidget* PayeeFormDialog::markers(PayeeField field, const QString& name)
{
    auto found = m_markers.find(field);
    if (found != m_markers.end())
        return found->second.error->parentWidget();
    auto* pair = new QWidget(m_body);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* error = new ErrorMarker(pair);
    error->setObjectName(name + QStringLiteral("ErrorMarker"));
    // The pair keeps the place; inside it, a warning shown alone moves up to the field.
    QSizePolicy errorPolicy = error->sizePolicy();
    // A hidden error marker takes no room, so a warning shown alone sits beside the field; the
    // pair's fixed size still keeps the outer place.
    errorPolicy.setRetainSizeWhenHidden(false);
    error->setSizePolicy(errorPolicy);
    auto* warning = new WarningMarker(pair);
    warning->setObjectName(name + QStringLiteral("WarningMarker"));
    row->addWidget(error);
    row->addWidget(warning);
    row->addStretch(1); // a marker shown alone stands next to its field
    // Keep the place of the hidden markers, so fields do not move when they
    // show, and room after them, so they never seem to mark what follows.
    pair->setFixedSize(38, 14);
    // showFindings and showFirstMarked reach both markers of a field through this map.
    m_markers.emplace(field, Markers { error, warning });
    return pair;
}

QLineEdit* PayeeFormDialog::textEdit(const QString& name, QString CCards::*member, const QString& tip)
{
    auto* edit = new QLineEdit(m_body);
    edit->setObjectName(name + QStringLiteral("Edit"));
    CToolTipCtrlExt::AddToolForControl(tip, edit);
    keepValueWhole(edit);
    // The closures capture the edit and the member pointer, and they run in the order the controls
    // were made.
    m_show.push_back([this, edit, member] { showFromStart(edit, m_form.values.*member); });
    m_read.push_back([this, edit, member] { m_form.values.*member = edit->text(); });
    return edit;
}

QLineEdit* PayeeFormDialog::numberEdit(const QString& name, qint32 CCards::*member, int maxLength, const QString& tip)
{
    auto* edit = new QLineEdit(m_body);
    edit->setObjectName(name + QStringLiteral("Edit"));
    // A postcode is no amount; every other number of a payee is whole dollars.
    if (member == &CCards::pCode)
        makeDigitsOnly(edit, kDigitsOnlyTip, maxLength);
    else
        makeWholeDollars(edit, maxLength);
    edit->setAlignment(Qt::AlignRight);
    CToolTipCtrlExt::AddToolForControl(tip, edit);
    keepValueWhole(edit);
    m_show.push_back([this, edit, member] { showFromStart(edit, m_form.numberText(member)); });
    m_read.push_back([this, edit, member] { m_form.numberText(member) = edit->text(); });
    return edit;
}

QComboBox* PayeeFormDialog::listBox(const QString& name, PayeeField field, QString CCards::*member,
    const QStringList& items, ListMatch how, const QString& tip)
{
    auto* list = new QComboBox(m_body);
    list->setObjectName(name + QStringLiteral("List"));
    list->addItems(items);
    // The list starts with nothing chosen; a show closure sets the index from the stored value.
    list->setCurrentIndex(-1);
    // markedEntry uses this map to recognise the lists of a field among the Tab stops.
    m_listFields.emplace(list, field);
    CToolTipCtrlExt::AddToolForControl(tip, list);
    // Only a choice the user makes is passed to the frame; setting the index in code does not emit
    // activated.
    connect(list, &QComboBox::activated, this, [this, member] { m_form.listChosen(member); });
    m_show.push_back([this, list, field, member, how] {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        // The frame picks the index from the item texts and the stored value by the field's
        // ListMatch; -1 leaves nothing chosen.
        list->setCurrentIndex(m_form.chooseListItem(field, member, shown, m_form.values.*member, how));
    });
    m_read.push_back(
        [this, list, member] { m_form.values.*member = list->currentIndex() < 0 ? QString() : list->currentText(); });
    // The day, month and year lists of one field are one date, typed as one.
    if (how != ListMatch::Text) {
        // The map's operator[] value-initialises the three slots to null the first time a field is
        // seen.
        std::array<QComboBox*, 3>& parts = m_dateLists[field];
        // Day goes to slot 0, Month to slot 1, and any other date part to slot 2.
        parts.at(how == ListMatch::Day ? 0 : how == ListMatch::Month ? 1 : 2) = list;
        // The lists are joined once all three exist, whatever order they were made in.
        if (std::ranges::none_of(parts, [](const QComboBox* part) { return part == nullptr; }))
            joinDateLists(parts[0], parts[1], parts[2]);
    }
    return list;
}

QComboBox* PayeeFormDialog::comboEdit(
    const QString& name, QString CCards::*member, const QStringList& items, const QString& tip)
{
    auto* combo = new QComboBox(m_body);
    combo->setObjectName(name + QStringLiteral("Combo"));
    combo->setEditable(true);
    // NoInsert keeps typed text out of the item list; the read closure takes whatever text is
    // current, typed or chosen.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    CToolTipCtrlExt::AddToolForControl(tip, combo);
    m_show.push_back([this, combo, member] {
        combo->setEditText(m_form.values.*member);
        combo->lineEdit()->setCursorPosition(0);
    });
    m_read.push_back([this, combo, member] { m_form.values.*member = combo->currentText(); });
    return combo;
}

void PayeeFormDialog::buildCommon()
{
    auto* outer = new QVBoxLayout(this);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setFont(tahoma(14));
    outer->addWidget(m_title);

    // Made without a parent; each branch below gives it one, either the scroll area or the dialog.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("formBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    // A tall form's body scrolls inside a resizable, frameless scroll area; otherwise it sits
    // straight in the dialog. Either way it takes the stretch.
    if (m_look.tall) {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("formScrollArea"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidget(m_body);
        outer->addWidget(m_scroll, 1);
    } else {
        m_body->setParent(this);
        outer->addWidget(m_body, 1);
    }

    // Payee ID, its hint and the payroll number.
    m_payeeIdBlock = new QWidget(m_body);
    m_payeeIdBlock->setObjectName(QStringLiteral("payeeIdBlock"));
    auto* idGrid = new QGridLayout(m_payeeIdBlock);
    idGrid->setContentsMargins(0, 0, 0, 0);
    m_payeeId = new QLineEdit(m_payeeIdBlock);
    m_payeeId->setObjectName(QStringLiteral("payeeIdEdit"));
    // The ID takes digits only, at most 9 of them, unless the look allows any characters.
    if (!m_look.payeeIdAnyCharacters)
        makeDigitsOnly(m_payeeId, kDigitsOnlyTip, 9);
    keepValueWhole(m_payeeId);
    CToolTipCtrlExt::AddToolForControl(
        QStringLiteral(
            "Internal use only, accept the default, or enter a Payee ID number of your choice. Max 9 digits"),
        m_payeeId);
    m_payeeIdHint = new QLabel(QStringLiteral("use default or max 9 digits"), m_payeeIdBlock);
    m_payeeIdHint->setObjectName(QStringLiteral("payeeIdHint"));
    // Shown by load only while the ID can be edited.
    m_payeeIdHint->hide();
    idGrid->addWidget(caption(QStringLiteral("Payee ID:"), m_payeeIdBlock), 0, 0);
    idGrid->addWidget(m_payeeId, 0, 1);
    idGrid->addWidget(markers(PayeeField::PayeeId, QStringLiteral("payeeId")), 0, 2);
    idGrid->addWidget(m_payeeIdHint, 0, 3);
    QLineEdit* payroll = textEdit(QStringLiteral("payrollNo"), &CCards::payrollNo,
        QStringLiteral("Optional - enter your own reference for this Payee eg Payroll Number"));
    // textEdit parents the edit to the body; it is moved into the block whose grid holds it.
    payroll->setParent(m_payeeIdBlock);
    idGrid->addWidget(caption(m_look.payrollLabel, m_payeeIdBlock), 1, 0);
    idGrid->addWidget(payroll, 1, 1);
    idGrid->addWidget(markers(PayeeField::PayrollNo, QStringLiteral("payrollNo")), 1, 2);

    // Original/Amended.
    MyGroupBox* origGroup = groupBox(QStringLiteral("Original/Amended"), QStringLiteral("origAmendedGroup"));
    m_origAmendedBlock = origGroup;
    auto* origRow = new QHBoxLayout(origGroup);
    QComboBox* orig = listBox(QStringLiteral("origAmended"), PayeeField::OrigAmended, &CCards::origAmended,
        { QStringLiteral("O"), QStringLiteral("A") }, ListMatch::Text,
        QStringLiteral("Select O if original payment summary or A if amended"));
    origRow->addWidget(new QLabel(QStringLiteral("Original/Amended Indicator"), origGroup));
    origRow->addWidget(orig);
    origRow->addWidget(markers(PayeeField::OrigAmended, QStringLiteral("origAmended")));

    // The corner of the amount warnings.
    m_amountCorner = new QWidget(m_body);
    m_amountCorner->setObjectName(QStringLiteral("amountCorner"));
    auto* cornerGrid = new QGridLayout(m_amountCorner);
    cornerGrid->setContentsMargins(0, 0, 0, 0);
    m_amountValidation = new QLabel(QStringLiteral("Amount Validation"), m_amountCorner);
    m_amountValidation->setObjectName(QStringLiteral("amountValidationLabel"));
    m_check999999 = new QLabel(m_look.check999999Text, m_amountCorner);
    m_check999999->setObjectName(QStringLiteral("check999999Label"));
    m_amountValidation->hide();
    m_check999999->hide();
    cornerGrid->addWidget(m_amountValidation, 0, 0);
    cornerGrid->addWidget(markers(PayeeField::AmountValidation, QStringLiteral("amountValidation")), 0, 1);
    cornerGrid->addWidget(m_check999999, 1, 0);
    cornerGrid->addWidget(markers(PayeeField::Check999999, QStringLiteral("check999999")), 1, 1);

    // The bottom line.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Original Data Source:"), this));
    m_dataSource = new QLabel(this);
    m_dataSource->setObjectName(QStringLiteral("dataSourceLabel"));
    bottom->addWidget(m_dataSource);
    bottom->addStretch();
    m_ignoreWarnings = new QCheckBox(QStringLiteral("Ignore Warnings"), this);
    m_ignoreWarnings->setObjectName(QStringLiteral("ignoreWarningsBox"));
    m_ignoreWarnings->setLayoutDirection(Qt::RightToLeft); // its text on the left
    // load and showFindings decide whether the box shows, from the frame.
    m_ignoreWarnings->hide();
    CToolTipCtrlExt::AddToolForControl(m_look.ignoreTipSaysFiled ? kIgnoreTipFiled : kIgnoreTip, m_ignoreWarnings);
    m_ignoreMarker = new WarningMarker(this);
    m_ignoreMarker->setObjectName(QStringLiteral("ignoreWarningsMarker"));
    bottom->addWidget(m_ignoreWarnings);
    bottom->addWidget(m_ignoreMarker);
    bottom->addSpacing(12); // the marker goes with the box, not with Help
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("helpButton"));
    // With auto-default off on Help and Close, Enter goes to Save, the default button.
    m_help->setAutoDefault(false);
    CToolTipCtrlExt::AddToolForControl(QStringLiteral("Click to view online help"), m_help);
    m_close = new QPushButton(m_look.closeText, this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAutoDefault(false);
    CToolTipCtrlExt::AddToolForControl(QStringLiteral("Click to close this screen without saving changes."), m_close);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setDefault(true);
    CToolTipCtrlExt::AddToolForControl(QStringLiteral("Click to Save Payee's Details"), m_save);
    bottom->addWidget(m_help);
    bottom->addWidget(m_close);
    bottom->addWidget(m_save);
    outer->addLayout(bottom);

    installHelp(this, m_help, m_context);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &PayeeFormDialog::save);
    // After the frame handles the click, the box is set back to the frame's decision, which may
    // differ from the click.
    connect(m_ignoreWarnings, &QCheckBox::clicked, this, [this] {
        m_form.OnBnClickedIgnoreWarnings();
        m_ignoreWarnings->setChecked(m_form.ignoreWarningsTicked);
    });
}

void PayeeFormDialog::load()
{
    // The frame initialises first, so the title, values and states read below are already its own.
    m_form.OnInitDialog();
    m_title->setText(m_form.title);
    showValues();
    m_payeeId->setEnabled(m_form.payeeIdEnabled);
    m_payeeIdHint->setVisible(m_form.payeeIdEnabled);
    m_ignoreWarnings->setChecked(m_form.ignoreWarningsTicked);
    m_ignoreWarnings->setVisible(m_form.ignoreWarningsVisible);
    // Findings from initialisation are shown at once, not only after a Save.
    showFindings();
}

void PayeeFormDialog::showValues()
{
    showFromStart(m_payeeId, m_form.payeeIdText);
    m_dataSource->setText(m_form.values.dataSource);
    for (const auto& show : m_show)
        show();
}

void PayeeFormDialog::readControls()
{
    // Every control is read before Save, so the frame checks exactly what is on screen.
    m_form.payeeIdText = m_payeeId->text();
    m_form.ignoreWarningsTicked = m_ignoreWarnings->isChecked();
    for (const auto& read : m_read)
        read();
}

void PayeeFormDialog::showFindings()
{
    for (const auto& [field, pair] : m_markers) {
        pair.error->setVisible(m_form.hasError(field));
        pair.warning->setVisible(m_form.hasWarning(field));
    }
    m_amountValidation->setVisible(m_form.hasWarning(PayeeField::AmountValidation));
    m_check999999->setVisible(m_form.hasWarning(PayeeField::Check999999));
    m_ignoreWarnings->setVisible(m_form.ignoreWarningsVisible);
    // The marker beside Ignore Warnings shows only while the box shows and there is at least one
    // finding.
    m_ignoreMarker->setVisible(m_form.ignoreWarningsVisible && !m_form.findings().empty());
}

void PayeeFormDialog::save()
{
    readControls();
    const PayeeSaveOutcome outcome = m_form.OnBnClickedSave();
    // The markers are updated before the focus moves, because showFirstMarked looks for markers
    // that are visible.
    showFindings();
    if (outcome == PayeeSaveOutcome::Stored)
        accept();
    else
        showFirstMarked();
}

void PayeeFormDialog::showFirstMarked()
{
    // Maps each marker pair's widget to its field, so the walk below can tell pairs apart from
    // other widgets.
    std::map<const QWidget*, PayeeField> pairs;
    for (const auto& [field, pair] : m_markers)
        pairs.emplace(pair.error->parentWidget(), field);
    // Markers just shown may have moved what follows them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QWidget*> stops;
    QWidget* first = nullptr;
    // While it walks, the loop collects the Tab stops seen so far; a marked pair's entry is taken
    // from the stops before it.
    for (QWidget* widget : widgetsInReadingOrder(this)) {
        QWidget* entry = nullptr;
        // The marker beside the box stands for the Ignore Warnings box.
        if (widget == m_ignoreMarker) {
            if (widget->isVisibleTo(this))
                entry = m_ignoreWarnings;
        } else if (const auto pair = pairs.find(widget); pair != pairs.end()) {
            const Markers& shown = m_markers.at(pair->second);
            if (shown.error->isVisibleTo(this) || shown.warning->isVisibleTo(this))
                entry = markedEntry(pair->second, stops);
        } else if (widget->focusPolicy() & Qt::TabFocus) {
            stops << widget;
        }
        if (!entry || !entry->isVisibleTo(this))
            continue;
        if (!first)
            first = entry;
        // An amount warning's label takes no keyboard: it goes on to the next
        // marked entry, "Ignore Warnings" at the latest.
        if (entry->isEnabled() && (entry->focusPolicy() & Qt::TabFocus)) {
            // The first marked entry is brought into view before the focused one, so it is seen
            // when a later entry takes the keyboard.
            bringIntoView(first);
            entry->setFocus(Qt::OtherFocusReason);
            bringIntoView(entry);
            return;
        }
    }
    // With no marked entry able to take focus, the view only scrolls to the first one.
    if (first)
        bringIntoView(first);
}

// A pair marks the last Tab stop before it. When that stop is one of the field's date lists, the
// walk goes back to the first list of the run. Example: stops ending [dayList, monthList,
// yearList], all of the field, give dayList. With no stops before the pair, nothing is returned.
QWidget* PayeeFormDialog::markedEntry(PayeeField field, const QList<QWidget*>& stopsBefore) const
{
    if (field == PayeeField::AmountValidation)
        return m_amountValidation;
    if (field == PayeeField::Check999999)
        return m_check999999;
    if (stopsBefore.isEmpty())
        return nullptr;
    const auto listOfField = [this, field](const QWidget* stop) {
        const auto list = m_listFields.find(stop);
        return list != m_listFields.end() && list->second == field;
    };
    qsizetype at = stopsBefore.size() - 1;
    if (listOfField(stopsBefore[at])) {
        while (at > 0 && listOfField(stopsBefore[at - 1]))
            --at;
    }
    return stopsBefore[at];
}

void PayeeFormDialog::bringIntoView(QWidget* widget)
{
    // Only tall forms scroll, and only widgets inside the body can be scrolled to.
    if (!m_scroll || !m_body->isAncestorOf(widget))
        return;
    // The whole field comes into view, not only its text cursor as the
    // scroll area's own ensureWidgetVisible would have it.
    const QRect field(widget->mapTo(m_body, QPoint(0, 0)), widget->size());
    // The body scrolls by moving, so minus its position is the top left of the part in view, in
    // body coordinates.
    const QRect shown(-m_body->pos(), m_scroll->viewport()->size());
    if (shown.contains(field))
        return;
    constexpr int room = 10;
    // Each margin is half the field plus 10 pixels. Example: a 100 by 20 field gets margins of 60
    // and 20 around its centre.
    m_scroll->ensureVisible(
        field.center().x(), field.center().y(), field.width() / 2 + room, field.height() / 2 + room);
}

void PayeeFormDialog::settleFocus()
{
    const QList<QWidget*> stops = setTabOrderFromLayout(this);
    const auto first = std::find_if(
        stops.begin(), stops.end(), [this](QWidget* stop) { return stop->isEnabled() && stop->isVisibleTo(this); });
    if (first != stops.end())
        (*first)->setFocus(Qt::ActiveWindowFocusReason);
    if (!m_scroll)
        return;
    // Every focus change scrolls the newly focused widget into view; the connection ends with the
    // dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now)
            bringIntoView(now);
    });
}

void PayeeFormDialog::showEvent(QShowEvent* event)
{
    // The Tab order and the first focus are set only on the first show, once the layouts are
    // complete.
    if (!m_focusSettled) {
        m_focusSettled = true;
        settleFocus();
    }
    QDialog::showEvent(event);
    // Only a tall form is placed, and only on its first show.
    if (!m_look.tall || m_placed)
        return;
    m_placed = true;
    // A window manager frames the window only once it is shown; until then
    // the platform reports no frame, and the form is placed to leave room
    // for the one it is about to get, then again once that one is known,
    // should it differ.
    QMargins frame = ReportedWindowFrame(this);
    // A null frame counts as not yet known unless the window is frameless.
    const bool framedLater = frame.isNull() && !windowFlags().testFlag(Qt::FramelessWindowHint);
    if (framedLater)
        frame = ExpectedWindowFrame(this);
    place(frame);
    if (framedLater)
        watchForFrame();
}

void PayeeFormDialog::place(const QMargins& frame)
{
    // Falls back to the primary screen; with no screen at all, the form is not placed.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // TallFormPlacement fits the whole form into the space left once the frame is taken off, given
    // the screen's DPI and the width of a scroll bar; its result is relative to the available
    // area.
    const QRect place = TallFormPlacement(wholeFormSize(), available.size() - frameSize,
        int(screen->logicalDotsPerInchX()), m_scroll->verticalScrollBar()->sizeHint().width());
    // checkFrame compares against the frame, position and size recorded here.
    m_placedFrame = frame;
    m_placedAt = available.topLeft() + place.topLeft();
    m_placedSize = place.size();
    resize(m_placedSize);
    // The top left of the frame goes there.
    move(m_placedAt);
}

void PayeeFormDialog::watchForFrame()
{
    // Polls every 50 milliseconds for up to 5 seconds.
    constexpr int kTickMs = 50;
    constexpr int kWaitMs = 5000;
    m_frameWatch = new QTimer(this);
    m_frameWatch->setInterval(kTickMs);
    m_frameWaitEnds = QDeadlineTimer(kWaitMs);
    connect(m_frameWatch, &QTimer::timeout, this, &PayeeFormDialog::checkFrame);
    m_frameWatch->start();
}

void PayeeFormDialog::checkFrame()
{
    // While the window manager frames the window, what the platform reports
    // of it passes through states that are not yet true (a frame measured
    // against the window's old size, a position from before its move), so
    // the frame counts once it and the window have held still a moment.
    constexpr int kStillTicks = 2;
    const QMargins frame = ReportedWindowFrame(this);
    const QRect geometry = frameGeometry();
    // The count resets to 0 whenever the frame is null or it or the geometry changed. Three equal
    // readings in a row bring it to 2, which counts as still.
    m_stillTicks = !frame.isNull() && frame == m_seenFrame && geometry == m_seenGeometry ? m_stillTicks + 1 : 0;
    m_seenFrame = frame;
    m_seenGeometry = geometry;
    // Placed again only where and as large as it was put, give or take its
    // frame: a move or a resize before then, or after the wait, is the user's.
    const QPoint moved = geometry.topLeft() - m_placedAt;
    // The window must have its placed size, be neither maximised nor minimised, and have moved by
    // no more than the frame's total width and height. Example: frame margins of 1, 30, 1, 1 allow
    // 2 pixels across and 31 down.
    const bool asPut = size() == m_placedSize && windowState() == Qt::WindowNoState
        && std::abs(moved.x()) <= frame.left() + frame.right() && std::abs(moved.y()) <= frame.top() + frame.bottom();
    const bool framed = m_stillTicks >= kStillTicks && asPut;
    // Polling goes on until the frame is settled, the wait runs out, or the window is hidden.
    if (!framed && !m_frameWaitEnds.hasExpired() && isVisible())
        return;
    m_frameWatch->stop();
    m_frameWatch->deleteLater();
    m_frameWatch = nullptr;
    // The form is placed again only when the settled frame differs from the one assumed at first.
    if (framed && frame != m_placedFrame)
        place(frame);
}

QSize PayeeFormDialog::wholeFormSize() const
{
    // The scroll area asks for a small piece of the body only: the form's own
    // size is the dialog's with the whole body in the scroll area's place.
    layout()->activate();
    const int frame = 2 * m_scroll->frameWidth();
    const QSize bodySize = m_body->sizeHint().expandedTo(m_body->minimumSizeHint()) + QSize(frame, frame);
    const QMargins margins = layout()->contentsMargins();
    const QSize hint = sizeHint();
    // The width is the larger of the dialog's hint and the framed body plus the layout's side
    // margins. The height swaps the scroll area's hint for the whole body: a hint of 300 with a
    // scroll hint of 150 and a body of 900 gives 1050.
    return { std::max(hint.width(), bodySize.width() + margins.left() + margins.right()),
        hint.height() - m_scroll->sizeHint().height() + bodySize.height() };
}
