/*
 * Paints the main window's small pictures at run time, so no image files are loaded here. Tiles,
 * signs and flags are drawn on a fresh pixmap and returned by value. IconeGenre and IconeGestVues
 * work as a pair: the first gives a sheet kind its even number, the second turns that number, or
 * the odd one after it, into a tile. The animated ring keeps a phase that a timer advances and
 * paintEvent turns into fading dots.
 */
#include "IconesFenPrinc.h"

#include <QFont>
#include <QPainter>
#include <QTimer>

#include <map>

// The command pictures are drawn by the program: a rounded tile with a short sign on it.
QPixmap IconePeinte(const QString& sigle, QColor teinte, bool grise, int taille)
{
    QPixmap p(taille, taille);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor fond = grise ? QColor(200, 200, 200) : teinte;
    g.setPen(QPen(fond.darker(140), 1.5));
    g.setBrush(fond);
    g.drawRoundedRect(QRectF(2, 2, taille - 4, taille - 4), 7, 7);
    QFont f;
    f.setBold(true);
    // Longer signs get smaller letters so that they fit: on a 40-pixel tile, two characters are 13
    // pixels high and three are 10.
    f.setPixelSize(sigle.size() > 2 ? taille / 4 : taille / 3);
    g.setFont(f);
    g.setPen(grise ? QColor(150, 150, 150) : Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, sigle);
    return p;
}

QIcon SignePanneau(bool plus)
{
    QPixmap p(8, 8);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(0, 4, 7, 4);
    if (plus)
        g.drawLine(4, 0, 4, 7);
    return QIcon(p);
}

QPixmap Drapeau(int index, const QString& code)
{
    QPixmap p(32, 32);
    // Steps of 29 degrees keep neighbouring languages apart in hue, and the modulo wraps them:
    // index 13 gives 377, hence hue 17. The index must not be negative, since a negative hue is
    // out of range.
    p.fill(QColor::fromHsv((index * 29) % 360, 150, 210));
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 31, 31);
    QFont f;
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, code);
    return p;
}

int IconeGenre(const QString& genre)
{
    // The numbers are even because the odd one after each belongs to the current sheet; a new kind
    // must take a free even number.
    static const std::map<QString, int> icones{
        {"ACC_VOC", 0},  {"AFC", 2},       {"CAH_PART", 4},  {"CAH_FORM", 6},
        {"CONCORDANCES", 8}, {"VENTIL", 10}, {"CARTE_SECTIONS", 12}, {"STATS_PART", 14},
        {"PARETO", 16},  {"SPECTOT", 18},  {"SPECCHRONO", 20}};
    const auto it = icones.find(genre);
    return it == icones.end() ? -1 : it->second;
}

QIcon IconeGestVues(int index)
{
    // Two indexes share a sign and hue: 8 gives a grey "5" and 9 a coloured "5" of hue 132. The -1
    // of an unknown kind must be filtered out first, as it would paint the same tile as index 1.
    return QIcon(IconePeinte(QString::number(index / 2 + 1), QColor::fromHsv((index / 2 * 33) % 360, 170, 190),
                             index % 2 == 0, 32));
}

IndicateurAnime::IndicateurAnime(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Animate1"));
    setFixedSize(48, 48);
    auto* minuterie = new QTimer(this);
    connect(minuterie, &QTimer::timeout, this, [this] {
        // Twelve phases of 120 ms make one turn in 1.44 seconds.
        m_phase = (m_phase + 1) % 12;
        update();
    });
    minuterie->start(120);
}

void IndicateurAnime::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.fillRect(rect(), QColor(0, 83, 251));
    g.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        // Adding 12 keeps the remainder from going negative. At phase 3, dot 3 has age 0 and is
        // opaque, dot 2 has age 1 and alpha 237, and dot 4 has age 11 and alpha 57, which gives
        // the trailing fade.
        const int age = (m_phase - i + 12) % 12;
        g.setBrush(QColor(255, 255, 255, 255 - age * 18));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(0, -15), 3, 3);
        // The dot is drawn at the same place each time; it is the axes that turn, and 12 steps of
        // 30 degrees close the circle.
        g.rotate(30);
    }
}
