#include "framework/dialogs/CDialog.h"

#include "framework/core/Resources.h"
#include "framework/dialogs/DialogOwner.h"
#include "framework/dialogs/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace fw {
namespace {

// Escape and the close box come to reject(): they become the dialog's Cancel command.
class DialogWidget : public QDialog {
public:
  DialogWidget(CDialog* owner, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), m_owner(owner) {}
  void reject() override { m_owner->OnCmdMsg(IDCANCEL, nullptr); }

private:
  CDialog* m_owner;
};

// value * numerator / denominator, rounded to the nearest with halves away from zero.
int mulDiv(int value, int numerator, int denominator)
{
  return int(std::lround(double(value) * numerator / denominator));
}

// A dialog unit is a quarter of the font's average character width across and an eighth of
// its height down.
class DialogUnits {
public:
  explicit DialogUnits(const QFont& font)
  {
    const QFontMetrics metrics(font);
    // The average width over the Latin alphabet, rounded as dialog layouts have always been.
    const int alphabet =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_charWidth = (alphabet / 26 + 1) / 2;
    m_charHeight = metrics.height();
  }
  int X(int dlu) const { return mulDiv(dlu, m_charWidth, 4); }
  int Y(int dlu) const { return mulDiv(dlu, m_charHeight, 8); }

private:
  int m_charWidth;
  int m_charHeight;
};

// Windows font weights run from 100 (thin) to 900 (black); Qt has a name for each step.
int qtWeight(int weight)
{
  static constexpr int kWeights[] = {QFont::Thin,     QFont::ExtraLight, QFont::Light,     QFont::Normal, QFont::Medium,
                                     QFont::DemiBold, QFont::Bold,       QFont::ExtraBold, QFont::Black};
  return kWeights[std::clamp((weight + 50) / 100, 1, 9) - 1];
}

// The template's font. The shell dialog font stands for the desktop's own user-interface font;
// the charset needs nothing, Qt's fonts being Unicode.
QFont templateFont(const DialogResource& t)
{
  QFont font = QApplication::font();
  if (!(t.style & DS_SETFONT))
    return font;
  const QString name = QString::fromUtf8(t.fontName);
  if (name != QLatin1String("MS Shell Dlg") && name != QLatin1String("MS Shell Dlg 2"))
    font.setFamily(name);
  font.setPointSize(t.pointSize);
  if (t.weight > 0) // 0: the font's own weight
    font.setWeight(qtWeight(t.weight));
  font.setItalic(t.italic);
  return font;
}

Qt::WindowFlags windowFlags(unsigned style)
{
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION)
    flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

// The image of icon group id for a box: the smallest that needs no enlarging (shrinking keeps
// the drawing sharp), else the largest, scaled to fit.
QPixmap iconPixmap(unsigned id, QSize box)
{
  const IconResource* group = FindIcon(id);
  if (!group || group->images.empty())
    return {};
  std::vector<std::pair<QSize, QString>> images;
  for (const char* file : group->images) {
    const QString path = QString::fromUtf8(file);
    images.emplace_back(QImageReader(path).size(), path);
  }
  const auto area = [](const QSize& s) { return s.width() * s.height(); };
  std::sort(images.begin(), images.end(), [&](const auto& a, const auto& b) { return area(a.first) < area(b.first); });
  const auto fits = std::find_if(images.begin(), images.end(), [&](const auto& image) {
    return image.first.width() >= box.width() || image.first.height() >= box.height();
  });
  const QString& path = (fits != images.end() ? *fits : images.back()).second;
  return QPixmap(path).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QWidget* makeIcon(const DialogControlResource& c, const QRect& rect, QWidget* parent)
{
  auto* icon = new QLabel(parent);
  icon->setPixmap(iconPixmap(c.icon, rect.size()));
  icon->setAlignment(Qt::AlignCenter);
  // An icon has no text: it reads as the title that shares its resource number, as a frame's does.
  icon->setAccessibleName(SplitFields(LoadStringOrEmpty(c.icon)).value(0));
  return icon;
}

Qt::Alignment textAlignment(unsigned style)
{
  switch (style & SS_TYPEMASK) {
  case SS_CENTER:
    return Qt::AlignHCenter | Qt::AlignTop;
  case SS_RIGHT:
    return Qt::AlignRight | Qt::AlignTop;
  default:
    return Qt::AlignLeft | Qt::AlignTop;
  }
}

QWidget* makeText(const DialogControlResource& c, QWidget* parent)
{
  auto* text = new QLabel(QString::fromUtf8(c.text), parent);
  text->setTextFormat(Qt::PlainText); // a template's text is never markup
  text->setAlignment(textAlignment(c.style));
  text->setWordWrap(true);
  return text;
}

QWidget* makeButton(const DialogControlResource& c, CDialog* dialog, QWidget* parent)
{
  auto* button = new QPushButton(QString::fromUtf8(c.text), parent);
  button->setDefault(c.kind == DialogControlResource::DefaultButton);
  button->setFocusPolicy(c.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
  const auto id = unsigned(c.id);
  QObject::connect(button, &QPushButton::clicked, button, [dialog, id] { dialog->OnCmdMsg(id, nullptr); });
  return button;
}

QWidget* makeControl(const DialogControlResource& c, const QRect& rect, CDialog* dialog, QWidget* parent)
{
  switch (c.kind) {
  case DialogControlResource::Icon:
    return makeIcon(c, rect, parent);
  case DialogControlResource::Text:
    return makeText(c, parent);
  case DialogControlResource::DefaultButton:
  case DialogControlResource::Button:
    break;
  }
  return makeButton(c, dialog, parent);
}

// A text's mnemonic moves the focus to the next control that takes it from Tab. A text without
// one (SS_NOPREFIX) shows '&' as it is, as QLabel does for a label with no buddy.
void linkMnemonics(std::span<const DialogControlResource> controls, const std::vector<QWidget*>& widgets)
{
  for (size_t i = 0; i < widgets.size(); ++i) {
    if (controls[i].kind != DialogControlResource::Text || (controls[i].style & SS_NOPREFIX))
      continue;
    const auto next = std::find_if(widgets.begin() + std::ptrdiff_t(i) + 1, widgets.end(),
                                   [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; });
    if (next != widgets.end())
      static_cast<QLabel*>(widgets[i])->setBuddy(*next);
  }
}

void focusFirstTabStop(QDialog* dialog)
{
  for (QWidget* control : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(dialog)) {
      control->setFocus(Qt::TabFocusReason);
      return;
    }
}

} // namespace

FW_IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
FW_BEGIN_MESSAGE_MAP(CDialog, CWnd)
  OnCommand(IDOK, &CDialog::OnOK),
  OnCommand(IDCANCEL, &CDialog::OnCancel),
FW_END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(unsigned templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

QDialog* CDialog::Dialog() const
{
  return static_cast<QDialog*>(GetSafeHwnd());
}

QWidget* CDialog::MakeWidget(const CREATESTRUCT& cs)
{
  if (!m_pTemplate) // only DoModal, having found the template, makes the window
    return nullptr;
  QWidget* owner = cs.parent ? cs.parent->GetSafeHwnd() : nullptr;
  auto* dialog = new DialogWidget(this, owner, windowFlags(cs.style));
  dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  const QFont font = templateFont(*m_pTemplate);
  dialog->setFont(font);
  const DialogUnits units(font);
  dialog->setFixedSize(units.X(m_pTemplate->cx), units.Y(m_pTemplate->cy));
  return dialog;
}

void CDialog::CreateControls()
{
  QDialog* dialog = Dialog();
  const DialogUnits units(dialog->font());
  std::vector<QWidget*> widgets;
  for (const DialogControlResource& c : m_pTemplate->controls) {
    const QRect rect(units.X(c.x), units.Y(c.y), units.X(c.cx), units.Y(c.cy));
    QWidget* control = makeControl(c, rect, this, dialog);
    control->setGeometry(rect);
    control->setVisible((c.style & WS_VISIBLE) != 0);
    widgets.push_back(control);
  }
  linkMnemonics(m_pTemplate->controls, widgets);
}

int CDialog::DoModal()
{
  m_nModalResult.reset();
  m_pTemplate = FindDialog(m_nIDTemplate);
  if (!m_pTemplate)
    return -1;
  const DialogOwner* owner = DialogOwner::Current();
  CREATESTRUCT cs;
  cs.parent = m_pParentWnd ? m_pParentWnd : owner ? owner->GetMainWnd() : nullptr;
  cs.style = m_pTemplate->style & ~unsigned(WS_VISIBLE); // the modal loop shows it, once it is modal
  cs.name = QString::fromUtf8(m_pTemplate->caption);
  if (!Create(cs))
    return -1;
  CreateControls();
  if (OnInitDialog())
    focusFirstTabStop(Dialog());
  if (!m_nModalResult) {
    CentreOnOwner(Dialog());
    ActivateOnceShown(Dialog());
    Dialog()->exec();
  }
  DestroyWindow();
  // No result: the window went with its owner's.
  return m_nModalResult.value_or(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
  m_nModalResult = result;
  if (QDialog* dialog = Dialog())
    dialog->done(result);
}

bool CDialog::OnInitDialog()
{
  return true;
}

void CDialog::OnOK()
{
  EndDialog(IDOK);
}

void CDialog::OnCancel()
{
  EndDialog(IDCANCEL);
}

} // namespace fw
