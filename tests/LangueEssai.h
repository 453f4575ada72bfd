#pragma once
// Whether a window speaks the interface language: every caption, hint, title, tab, list item,
// column header, menu item, chart title and file filter that is a text of the message table in
// another language, and not one of the chosen language's, is a fault. Texts that the program
// gives as its own (not from the table) are named by the caller.

#include "KVXE2userlang.h"
#include "PolicesEssai.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>

#include <map>
#include <optional>
#include <set>

namespace essai {

class Langues {
public:
    // The message file of the tree the build lays out.
    explicit Langues(const QString& cheminMessages)
    {
        KVXE2userlang table(cheminMessages);
        table.ChargeListeLangues();
        for (const QString& code : table.Langues()) {
            if (table.ChoisitLangue(code) < 0)
                continue;
            std::set<QString>& textes = m_textes[code];
            for (int32_t n = 1; n <= table.NombreMessages(); ++n)
                for (int v = 0; v < 2; ++v) {
                    const QString t = normalise(table.RetourneMessage(n, v));
                    if (!t.isEmpty())
                        textes.insert(t);
                }
        }
    }

    QStringList Codes() const
    {
        QStringList codes;
        for (const auto& [code, textes] : m_textes)
            codes << code;
        return codes;
    }

    // The language of a text that the table gives in another language than `code` and not in
    // `code`; empty when it is none of the table's or is the language's own.
    QString Etrangere(const QString& texte, const QString& code) const
    {
        const QString t = normalise(texte);
        const auto propres = m_textes.find(code);
        if (t.isEmpty() || (propres != m_textes.end() && propres->second.count(t)))
            return {};
        for (const auto& [autre, textes] : m_textes)
            if (autre != code && textes.count(t))
                return autre;
        return {};
    }

    // A text a user reads, the name of what shows it and the font it is drawn in.
    struct TexteVu {
        QString ou, texte;
        QFont police;
    };
    // The texts a user reads on the window and on the menus and hints it holds.
    static std::vector<TexteVu> TextesVisibles(const QWidget* fenetre)
    {
        std::vector<TexteVu> textes;
        // `police`: the font the text is drawn in, when not the font of `o`.
        const auto ajoute = [&textes](const QObject* o, const QString& ou, const QString& t,
                                      std::optional<QFont> police = std::nullopt) {
            if (t.isEmpty())
                return;
            // A hint is drawn in the tooltip's font.
            if (ou.endsWith(QLatin1String("hint")))
                police = QToolTip::font();
            else if (!police)
                police = qobject_cast<const QWidget*>(o) ? static_cast<const QWidget*>(o)->font() : QFont();
            textes.push_back({(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                         : o->objectName())
                                  + ou,
                              t, *police});
        };
        QList<const QWidget*> tous{fenetre};
        for (const QWidget* w : fenetre->findChildren<const QWidget*>())
            tous << w;
        for (const QWidget* w : tous) {
            // A menu is read when it opens, whether or not it is open now.
            if (const auto* menu = qobject_cast<const QMenu*>(w)) {
                ajoute(w, QStringLiteral(" title"), menu->title());
                for (const QAction* a : menu->actions())
                    if (!a->isSeparator())
                        ajoute(w, QStringLiteral(" item"), a->text());
                continue;
            }
            // A dialog the window owns is read on its own.
            if (w->window() != fenetre->window() || !(w == fenetre || w->isVisibleTo(fenetre)))
                continue;
            if (w->isWindow())
                ajoute(w, QStringLiteral(" title"), w->windowTitle());
            ajoute(w, QStringLiteral(" hint"), w->toolTip());
            if (const auto* l = qobject_cast<const QLabel*>(w))
                ajoute(w, QString(), l->text());
            else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                ajoute(w, QString(), b->text());
            else if (const auto* g = qobject_cast<const QGroupBox*>(w))
                ajoute(w, QString(), g->title());
            else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
                ajoute(w, QString(), e->text());
                ajoute(w, QStringLiteral(" placeholder"), e->placeholderText());
            } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
                for (int i = 0; i < c->count(); ++i)
                    ajoute(w, QStringLiteral(" item"), c->itemText(i));
            } else if (const auto* barre = qobject_cast<const QTabBar*>(w)) {
                for (int i = 0; i < barre->count(); ++i) {
                    if (!barre->isTabVisible(i))
                        continue;
                    ajoute(w, QStringLiteral(" tab"), barre->tabText(i));
                    ajoute(w, QStringLiteral(" tab hint"), barre->tabToolTip(i));
                }
            } else if (const auto* arbre = qobject_cast<const QTreeWidget*>(w)) {
                for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(arbre)); *it; ++it)
                    ajoute(w, QStringLiteral(" node"), (*it)->text(0));
            } else if (const auto* vueGraphe = qobject_cast<const QChartView*>(w)) {
                const QChart* graphe = vueGraphe->chart();
                ajoute(w, QStringLiteral(" chart title"), graphe->title(), graphe->titleFont());
                for (const QAbstractAxis* axe : graphe->axes())
                    ajoute(w, QStringLiteral(" axis title"), axe->titleText(), axe->titleFont());
            }
            if (const auto* vue = qobject_cast<const QAbstractItemView*>(w)) {
                const QAbstractItemModel* m = vue->model();
                const auto* table = qobject_cast<const QTableView*>(vue);
                const auto* tree = qobject_cast<const QTreeView*>(vue);
                const QHeaderView* entete =
                    table ? table->horizontalHeader() : tree ? tree->header() : nullptr;
                if (m && entete && !entete->isHidden())
                    for (int c = 0; c < m->columnCount(); ++c) {
                        ajoute(w, QStringLiteral(" header"), m->headerData(c, Qt::Horizontal).toString(), entete->font());
                        ajoute(w, QStringLiteral(" header hint"),
                               m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
                    }
            }
        }
        return textes;
    }

    // The same for the titles and filters of the system's file dialogs: a filter is checked on
    // its label, before its patterns in brackets.
    QStringList HorsLangueDialogue(const QString& titre, const QStringList& filtres, const QString& code) const
    {
        QStringList fautes;
        QStringList textes{titre};
        for (const QString& f : filtres)
            textes << f.left(f.indexOf(QStringLiteral(" (")));
        for (const QString& t : textes) {
            const QString autre = Etrangere(t, code);
            if (!autre.isEmpty())
                fautes << QStringLiteral("file dialog: \"%1\" is %2").arg(t, autre);
        }
        return fautes;
    }

    // One text per fault: what shows it, the text and the language it belongs to.
    QStringList HorsLangue(const QWidget* fenetre, const QString& code, const QStringList& propres = {}) const
    {
        QStringList fautes;
        for (const auto& [ou, texte, police] : TextesVisibles(fenetre)) {
            if (propres.contains(texte))
                continue;
            const QString autre = Etrangere(texte, code);
            if (!autre.isEmpty())
                fautes << QStringLiteral("%1: \"%2\" is %3").arg(ou, texte, autre);
        }
        return fautes;
    }

    // One text per text shown with boxes in place of some of its characters: what shows it, the
    // text and those characters.
    static QStringList EnBoites(const QWidget* fenetre)
    {
        QStringList fautes;
        for (const auto& [ou, texte, police] : TextesVisibles(fenetre)) {
            const QString boites = SansGlyphe(texte, police);
            if (!boites.isEmpty())
                fautes << QStringLiteral("%1: \"%2\" has no glyph for \"%3\" in %4")
                              .arg(ou, texte, boites, QFontInfo(police).family());
        }
        return fautes;
    }

    // The caption as drawn, without its shortcut mark and the blanks and colon around it.
    static QString normalise(QString t)
    {
        t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        t.remove(u'&');
        t.replace(u'\x01', u'&');
        t = t.trimmed();
        while (t.endsWith(u':'))
            t = t.chopped(1).trimmed();
        return t;
    }

private:
    std::map<QString, std::set<QString>> m_textes;
};

}  // namespace essai
