#pragma once
// The heading line of one part of a partition, in the HTML or the XML a window writes.

#include <QString>

#include <cstdint>

class InterfaceMessages;

class GenerateurEnteteParties {
public:
    virtual ~GenerateurEnteteParties() = default;
    virtual QString GenereEntete(const QString& nomPartie, const InterfaceMessages* messages,
                                 int32_t nombre) const = 0;
};

class GenerateurEntetePartiesHtml : public GenerateurEnteteParties {
public:
    QString GenereEntete(const QString& nomPartie, const InterfaceMessages* messages,
                         int32_t nombre) const override;
};

class GenerateurEntetePartiesXml : public GenerateurEnteteParties {
public:
    QString GenereEntete(const QString& nomPartie, const InterfaceMessages* messages,
                         int32_t nombre) const override;
};
