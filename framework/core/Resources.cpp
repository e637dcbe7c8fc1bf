/*
 * Looks up resources by number in one shared, installed ResourceSet. Until a set is installed, or
 * after null is, an empty one answers and lookups find nothing. The set is not owned, and found
 * entries point into its tables.
 */
#include "framework/core/Resources.h"

#include <algorithm>

namespace fw {
namespace {

const ResourceSet kNoResources{};
const ResourceSet* g_resources = &kNoResources;

template <class Table>
auto findById(const Table& table, unsigned id) -> decltype(&*table.begin())
{
  const auto it = std::find_if(table.begin(), table.end(), [id](const auto& r) { return r.id == id; });
  // The first entry wins when an id occurs twice.
  return it == table.end() ? nullptr : &*it;
}

} // namespace

void InstallResources(const ResourceSet* resources)
{
  g_resources = resources ? resources : &kNoResources;
}

const ResourceSet& Resources()
{
  return *g_resources;
}

std::optional<QString> LoadResourceString(unsigned id)
{
  if (const StringResource* s = findById(g_resources->strings, id))
    return QString::fromUtf8(s->text);
  // No value tells a missing string from an empty one.
  return std::nullopt;
}

QString LoadStringOrEmpty(unsigned id)
{
  return LoadResourceString(id).value_or(QString());
}

const MenuResource* FindMenu(unsigned id)
{
  return findById(g_resources->menus, id);
}
const AcceleratorTableResource* FindAccelerators(unsigned id)
{
  return findById(g_resources->accelerators, id);
}
const ToolbarResource* FindToolbar(unsigned id)
{
  return findById(g_resources->toolbars, id);
}
const IconResource* FindIcon(unsigned id)
{
  return findById(g_resources->icons, id);
}
const DialogResource* FindDialog(unsigned id)
{
  return findById(g_resources->dialogs, id);
}

CommandPrompt LoadCommandPrompt(unsigned id)
{
  const QString text = LoadStringOrEmpty(id);
  const int newline = text.indexOf(QLatin1Char('\n'));
  if (newline < 0)
    return {text, QString()};
  // Only the first break splits, so later ones stay in the tooltip.
  return {text.left(newline), text.mid(newline + 1)};
}

QStringList SplitFields(const QString& text)
{
  // Empty fields are kept so that positions hold: "a\n\nb" gives three fields, and empty text
  // gives one empty field.
  return text.split(QLatin1Char('\n'));
}

} // namespace fw
