/*
 * Keeps a toolbar as two lists, the entries its resource gives and the entries it holds now, and
 * remakes the Qt actions from the second whenever that changes. Edits, resets and loaded settings
 * all end in Rebuild, which finishes with UpdateButtons asking the host for the command states.
 * CreateEx comes first, since the widget and host used elsewhere come from it; LoadToolBar
 * replaces the entries, so LoadState belongs after it. Image size and the large-icon switch are
 * shared by all bars, so a change reaches an existing bar only at its next Rebuild.
 */
#include "framework/toolbars/ToolBar.h"

#include "framework/core/CCmdUI.h"
#include "framework/core/CommandActions.h"
#include "framework/core/Resources.h"
#include "framework/core/TestSeams.h"
#include "framework/toolbars/BarHost.h"
#include "framework/toolbars/CaptionedToolBar.h"
#include "framework/toolbars/CommandImages.h"
#include "framework/toolbars/CommandPresenter.h"
#include "framework/toolbars/CustomizeButton.h"
#include "framework/toolbars/UserImages.h"

#include <QAction>
#include <QBitmap>
#include <QMainWindow>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

namespace fw {
namespace {

// The strips' background colour marks what is not part of an image.
const QRgb kTransparentKey = qRgb(192, 192, 192);
// Which entry of the bar a button or separator stands for.
const char* const kEntryProperty = "fwToolbarEntry";
// The framework toolbar a QToolBar belongs to.
const char* const kToolBarProperty = "fwToolBar";

// The images of every bar share one size, that of the toolbar resource loaded last; bars made
// empty (the user's own) take it too, so that their buttons match the others'.
QSize g_imageSize(16, 15);
bool g_largeIcons = false;

// One token an entry, as id:style:userImage:text. The text is filled in last, so a "%1" typed in a
// label is not taken for a place marker.
QStringList encode(const QList<ToolbarButton>& buttons)
{
  QStringList tokens;
  for (const ToolbarButton& b : buttons)
    tokens << QStringLiteral("%1:%2:%3:%4").arg(b.id).arg(int(b.style)).arg(b.userImage).arg(b.text);
  return tokens;
}

// All or nothing: one bad token rejects the whole list, so LoadState never applies half of it. An
// empty list is valid and gives an empty bar.
std::optional<QList<ToolbarButton>> decode(const QStringList& tokens)
{
  QList<ToolbarButton> buttons;
  for (const QString& token : tokens) {
    bool idOk = false, styleOk = false, imageOk = false;
    ToolbarButton b;
    b.id = token.section(QLatin1Char(':'), 0, 0).toUInt(&idOk);
    const int style = token.section(QLatin1Char(':'), 1, 1).toInt(&styleOk);
    b.userImage = token.section(QLatin1Char(':'), 2, 2).toInt(&imageOk);
    // A user image number is checked only from below here; HasUserImage compares it with the
    // registered images at each use.
    if (!idOk || !styleOk || !imageOk || style < int(ToolbarButton::Style::ImageOnly) ||
        style > int(ToolbarButton::Style::ImageAndText) || b.id > 0xFFFF || b.userImage < -1)
      return std::nullopt;
    b.style = ToolbarButton::Style(style);
    // Takes everything after the third colon, so a label "A:B" comes back whole.
    b.text = token.section(QLatin1Char(':'), 3);
    buttons.append(b);
  }
  return buttons;
}

// An id of 0 would match any separator, which is why the merge in LoadState tests for 0 first.
bool holds(const QList<ToolbarButton>& buttons, unsigned id)
{
  return std::any_of(buttons.begin(), buttons.end(), [id](const ToolbarButton& b) { return b.id == id; });
}

// Where the resource's button of id belongs among entries: after the nearest resource button
// before it that entries hold.
int defaultPlace(const QList<ToolbarButton>& entries, const QList<ToolbarButton>& defaults, unsigned id)
{
  // With defaults 10, 20, 30, 40 and entries 10, 40, the place for 30 is 1: 20 is not held, 10 is
  // at 0. When no earlier button is held, -1 + 1 puts it at the front.
  int before = -1;
  for (const ToolbarButton& d : defaults) {
    if (d.id == id)
      break;
    for (int i = 0; i < entries.size(); ++i)
      if (d.id != 0 && entries[i].id == d.id)
        before = i;
  }
  return before + 1;
}

} // namespace

QList<QPixmap> SplitToolbarStrip(const QImage& strip, int cellWidth, int count)
{
  QList<QPixmap> images;
  // Dropping the alpha channel makes every pixel opaque, as the key is, so the mask can match on
  // the whole value. Only the exact key turns clear: (192, 192, 193) stays visible.
  const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
  for (int i = 0; i < count; ++i) {
    const QImage cell = rgb.copy(i * cellWidth, 0, cellWidth, rgb.height());
    QPixmap pixmap = QPixmap::fromImage(cell);
    pixmap.setMask(QBitmap::fromImage(cell.createMaskFromColor(kTransparentKey, Qt::MaskInColor)));
    images.append(pixmap);
  }
  return images;
}

ToolBar::ToolBar() = default;
ToolBar::~ToolBar()
{
  if (m_pHost)
    m_pHost->RemoveControlBar(this);
}

QWidget* ToolBar::MakeWidget(const CREATESTRUCT&)
{
  if (!m_pHost)
    return nullptr;
  auto* bar = new CaptionedToolBar(m_pHost->MainWindow());
  m_pHost->MainWindow()->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

bool ToolBar::CreateEx(CWnd* parent, unsigned, unsigned style, const QMargins& borders, unsigned id)
{
  if (seams::Fails(seams::Seam::ToolBarCreate))
    return false;
  // Set before Create, because MakeWidget needs the host to find the main window; a parent that is
  // no BarHost leaves it null.
  m_pHost = dynamic_cast<BarHost*>(parent);
  m_nID = id;
  CREATESTRUCT cs;
  cs.parent = parent;
  cs.style = style;
  if (!Create(cs))
    return false;
  Bar()->setObjectName(QStringLiteral("ToolBar%1").arg(id));
  // Stored as a ToolBar pointer turned void*, the very type FromWidget casts back to. Storing a
  // base class pointer instead would break that cast.
  Bar()->setProperty(kToolBarProperty, QVariant::fromValue(static_cast<void*>(this)));
  static_cast<CaptionedToolBar*>(Bar())->SetBorders(borders);
  Bar()->setIconSize(ShownImageSize());
  m_pHost->AddControlBar(this);
  return true;
}

QToolBar* ToolBar::Bar() const
{
  return static_cast<QToolBar*>(GetSafeHwnd());
}

bool ToolBar::LoadToolBar(unsigned resourceId)
{
  const ToolbarResource* resource = FindToolbar(resourceId);
  if (!resource || !Bar() || seams::Fails(seams::Seam::ToolBarLoad))
    return false;
  const QImage strip(QString::fromUtf8(resource->bitmap));
  // Separators have no cell in the strip: commands 10, 0, 20 with buttons 16 wide need a strip at
  // least 32 wide.
  const int images =
    int(std::count_if(resource->commands.begin(), resource->commands.end(), [](auto c) { return c != 0; }));
  if (strip.isNull() || strip.width() < images * resource->buttonWidth)
    return false;
  const QList<QPixmap> pixmaps = SplitToolbarStrip(strip, resource->buttonWidth, images);
  // A strip for twice the density serves only when it is the same strip at exactly twice the size.
  const QImage strip2x = resource->bitmap2x ? QImage(QString::fromUtf8(resource->bitmap2x)) : QImage();
  const QList<QPixmap> doubled = strip2x.size() == strip.size() * 2
                                   ? SplitToolbarStrip(strip2x, 2 * resource->buttonWidth, images)
                                   : QList<QPixmap>();
  // Shared by all bars, so it changes only after every check has passed; a failed load leaves
  // sizes and entries alone.
  g_imageSize = QSize(resource->buttonWidth, strip.height());
  m_defaults.clear();
  // Counts cells, not commands: for 10, 0, 20 the last takes cell 1. Without a usable double
  // strip, doubled.value gives a null pixmap.
  int image = 0;
  for (std::uint16_t id : resource->commands) {
    if (id != 0) {
      CommandImages::Register(id, pixmaps[image], doubled.value(image));
      ++image;
    }
    m_defaults.append(ToolbarButton{id});
  }
  SetEntries(m_defaults);
  return true;
}

void ToolBar::SetEntries(const QList<ToolbarButton>& entries)
{
  m_entries = entries;
  Rebuild();
}

void ToolBar::InsertButton(int index, const ToolbarButton& button)
{
  m_entries.insert(index < 0 || index > m_entries.size() ? m_entries.size() : index, button);
  Rebuild();
}

void ToolBar::RemoveButton(int index)
{
  if (index < 0 || index >= m_entries.size())
    return;
  m_entries.removeAt(index);
  // A group mark with nothing left to separate goes with the button.
  while (!m_entries.isEmpty() && m_entries.constFirst().id == 0)
    m_entries.removeFirst();
  while (!m_entries.isEmpty() && m_entries.constLast().id == 0)
    m_entries.removeLast();
  // Runs from the end so that a removal does not shift entries still to be looked at. Taking 20
  // out of 10, 0, 20, 0, 30 leaves 10, 0, 0, 30, and this makes it 10, 0, 30.
  for (int i = int(m_entries.size()) - 1; i > 0; --i)
    if (m_entries[i].id == 0 && m_entries[i - 1].id == 0)
      m_entries.removeAt(i);
  Rebuild();
}

void ToolBar::ResetToolbar()
{
  SetEntries(m_defaults);
}

void ToolBar::SetDefaultButtonShown(unsigned id, bool shown)
{
  if (!shown) {
    // Only the first entry with this id goes, and RemoveButton also tidies the separators around
    // it.
    for (int i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].id == id)
        return RemoveButton(i);
    return;
  }
  // The button returns as the resource gives it, without any label, style or image the user had
  // set. Nothing happens when it is already shown or the resource lacks it.
  if (!holds(m_entries, id) && holds(m_defaults, id))
    InsertButton(defaultPlace(m_entries, m_defaults, id), ToolbarButton{id});
}

QPixmap ToolBar::ImageOf(const ToolbarButton& button)
{
  if (HasUserImage(button))
    return QPixmap::fromImage(UserImages::Registered()->Image(button.userImage));
  return CommandImages::Image(button.id);
}

QIcon ToolBar::IconOf(const ToolbarButton& button)
{
  return HasUserImage(button) ? DensityIndependentIcon(ImageOf(button)) : CommandImages::Icon(button.id);
}

bool ToolBar::HasUserImage(const ToolbarButton& button)
{
  const UserImages* images = UserImages::Registered();
  // An entry may name an image that is not there, such as number 5 of 3; ImageOf and IconOf then
  // fall back to the command's own.
  return button.userImage >= 0 && images && button.userImage < images->Count();
}

ButtonAppearance ToolBar::AppearanceOf(int entry) const
{
  // An index out of range yields a default entry with id 0 here, not a failed access.
  const ToolbarButton button = m_entries.value(entry);
  ButtonAppearance appearance;
  appearance.style = button.style;
  appearance.text = button.text.isEmpty() ? LoadCommandPrompt(button.id).tooltip : button.text;
  appearance.userImage = button.userImage;
  appearance.image = ImageOf(button).toImage();
  return appearance;
}

void ToolBar::SetAppearance(int entry, const ButtonAppearance& appearance)
{
  if (entry < 0 || entry >= m_entries.size() || m_entries[entry].id == 0)
    return;
  ToolbarButton& button = m_entries[entry];
  button.style = appearance.style;
  // A label equal to the command's own name is stored as empty, undoing the substitution in
  // AppearanceOf, so the button goes on following the command's string.
  button.text = appearance.text == LoadCommandPrompt(button.id).tooltip ? QString() : appearance.text;
  button.userImage = appearance.userImage;
  Rebuild();
}

QSize ToolBar::ShownImageSize()
{
  // A 16 by 15 image shows at 32 by 30 when large icons are on.
  return g_largeIcons ? g_imageSize * 2 : g_imageSize;
}

void ToolBar::SetLargeIcons(bool on)
{
  g_largeIcons = on;
}

bool ToolBar::LargeIcons()
{
  return g_largeIcons;
}

void ToolBar::ApplyImageSize()
{
  Rebuild();
}

QAction* ToolBar::MakeButton(const ToolbarButton& button)
{
  const QString name = button.text.isEmpty() ? LoadCommandPrompt(button.id).tooltip : button.text;
  QIcon icon = IconOf(button);
  // An icon never grows its pixmap to a larger size; large images are doubled pixel for pixel.
  if (g_largeIcons && !icon.isNull()) {
    const QPixmap image = ImageOf(button);
    icon = DensityIndependentIcon(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  auto* action = new QAction(icon, name, Bar());
  SetCommandOf(action, button.id);
  const unsigned id = button.id;
  // The id is captured by value because button is a reference into m_entries, which may be gone by
  // the time the action fires.
  QObject::connect(action, &QAction::triggered, action, [this, id] { m_pHost->SendCommand(id); });
  return action;
}

void ToolBar::Rebuild()
{
  // Every button and separator is deleted and made anew, so action and widget pointers taken from
  // the bar earlier are no longer valid after this.
  for (QAction* action : m_buttons + m_separators) {
    Bar()->removeAction(action);
    delete action;
  }
  m_buttons.clear();
  m_separators.clear();
  // Only taken out, not deleted: it is added again after the entries so that it stays at the bar's
  // end.
  if (m_pCustomizeAction)
    Bar()->removeAction(m_pCustomizeAction);
  Bar()->setIconSize(ShownImageSize());
  for (int i = 0; i < m_entries.size(); ++i) {
    const ToolbarButton& entry = m_entries[i];
    if (entry.id == 0) {
      m_separators.append(Bar()->addSeparator());
      // The index counts separators too, unlike a position in m_buttons. It stays right because
      // each change to m_entries rebuilds the bar.
      m_separators.constLast()->setProperty(kEntryProperty, i);
      continue;
    }
    QAction* action = MakeButton(entry);
    action->setProperty(kEntryProperty, i);
    Bar()->addAction(action);
    m_buttons.append(action);
    auto* widget = qobject_cast<QToolButton*>(Bar()->widgetForAction(action));
    const bool noImage = action->icon().isNull();
    // An image-only entry that has its image keeps the bar's own style; one without an image falls
    // back to text, or it would show nothing.
    if (widget && (entry.style != ToolbarButton::Style::ImageOnly || noImage))
      widget->setToolButtonStyle(entry.style == ToolbarButton::Style::ImageAndText && !noImage
                                   ? Qt::ToolButtonTextBesideIcon
                                   : Qt::ToolButtonTextOnly);
    PresentCommand(widget, entry.id, *m_pHost);
  }
  if (m_pCustomizeAction)
    Bar()->addAction(m_pCustomizeAction);
  UpdateButtons();
}

QWidget* ToolBar::ButtonWidget(int index) const
{
  // Here index counts command buttons only: with entries 10, 0, 20 the button of 20 is 1, though
  // its entry is 2.
  return Bar()->widgetForAction(m_buttons.value(index));
}

int ToolBar::EntryIndexOf(const QAction* button) const
{
  auto* action = const_cast<QAction*>(button);
  // The customize drop-down is in neither list, so it gives -1 and InsertionIndexAt passes over
  // it.
  if (!action || (!m_buttons.contains(action) && !m_separators.contains(action)))
    return -1;
  return button->property(kEntryProperty).toInt();
}

int ToolBar::InsertionIndexAt(const QPoint& point) const
{
  const bool horizontal = Bar()->orientation() == Qt::Horizontal;
  for (QAction* action : Bar()->actions()) {
    const int entry = EntryIndexOf(action);
    QWidget* widget = Bar()->widgetForAction(action);
    if (entry < 0 || !widget)
      continue;
    const QPoint centre = widget->geometry().center();
    // The first item whose centre lies past the point is the one to insert before. With centres at
    // 12 and 36, a drop at 20 goes before the second and one at 50 goes to the end.
    if (horizontal ? point.x() < centre.x() : point.y() < centre.y())
      return entry;
  }
  return int(m_entries.size());
}

ToolBar* ToolBar::FromWidget(const QWidget* widget)
{
  // Climbs from a button to its bar, since only the bar carries the property.
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (const QVariant bar = w->property(kToolBarProperty); bar.isValid())
      return static_cast<ToolBar*>(bar.value<void*>());
  return nullptr;
}

void ToolBar::UpdateButtons()
{
  for (QAction* action : m_buttons) {
    CCmdUI ui(CommandOf(action));
    m_pHost->UpdateCommandUI(ui);
    // A command whose state nobody sets counts as disabled.
    action->setEnabled(ui.m_enabled.value_or(false));
    // Tests whether a state was given, not whether it is true: a command reporting "unchecked"
    // must still become checkable and lose its mark. setChecked emits toggled, not triggered, so
    // no command is sent.
    if (ui.m_checked || ui.m_radio) {
      action->setCheckable(true);
      action->setChecked(ui.m_checked.value_or(false) || ui.m_radio.value_or(false));
    }
  }
}

void ToolBar::EnableCustomizeButton(bool enable, unsigned command, const QString& label, bool quickCustomize)
{
  // An existing drop-down goes first even when enabling, so a second call replaces it. The action
  // owns the button widget and deletes it too.
  if (m_pCustomizeAction) {
    Bar()->removeAction(m_pCustomizeAction);
    delete m_pCustomizeAction;
    m_pCustomizeAction = nullptr;
    m_pCustomizeButton = nullptr;
  }
  if (!enable)
    return;
  m_pCustomizeButton = new CustomizeButton(*this, command, label, quickCustomize);
  m_pCustomizeAction = Bar()->addWidget(m_pCustomizeButton);
}

QToolButton* ToolBar::CustomizeButtonWidget() const
{
  return m_pCustomizeButton;
}

QString ToolBar::SettingsGroup() const
{
  return QStringLiteral("Workspace/Toolbar-%1/").arg(m_nID);
}

void ToolBar::SaveState(QSettings& settings) const
{
  settings.setValue(SettingsGroup() + QStringLiteral("Buttons"), encode(m_entries));
  // Saved beside the entries so that LoadState can tell a button the user took off from one the
  // resource has gained since.
  settings.setValue(SettingsGroup() + QStringLiteral("ResourceButtons"), encode(m_defaults));
  settings.setValue(SettingsGroup() + QStringLiteral("Title"), Bar()->windowTitle());
}

bool ToolBar::LoadState(const QSettings& settings, bool mergeResourceChanges)
{
  const QString key = SettingsGroup() + QStringLiteral("Buttons");
  if (!settings.contains(key))
    return false;
  std::optional<QList<ToolbarButton>> saved = decode(settings.value(key).toStringList());
  const std::optional<QList<ToolbarButton>> original =
    decode(settings.value(SettingsGroup() + QStringLiteral("ResourceButtons")).toStringList());
  if (!saved || !original)
    return false;
  // Say the resource had 10, 20, 30 at the save, the user removed 20, and it now has 10, 20, 40.
  // Then 30 goes, 40 comes in after 10, and 20 stays off because the old resource already had it.
  if (mergeResourceChanges && *original != m_defaults) {
    // The resource's buttons that it no longer has go; the ones it gained come in at their place.
    saved->erase(std::remove_if(saved->begin(), saved->end(),
                                [&](const ToolbarButton& b) {
                                  // Buttons the user added were not in the old resource list, so
                                  // they stay, as do separators.
                                  return b.id != 0 && holds(*original, b.id) && !holds(m_defaults, b.id);
                                }),
                 saved->end());
    for (const ToolbarButton& d : m_defaults)
      if (d.id != 0 && !holds(*original, d.id) && !holds(*saved, d.id))
        saved->insert(defaultPlace(*saved, m_defaults, d.id), d);
  }
  SetEntries(*saved);
  return true;
}

} // namespace fw
