#pragma once
// The 10-million-item benchmark base, loaded, with the delimiters of its repeated segments
// ("." and the line feed).

#include "GenerateurBase.h"
#include "baseQuorix14.h"

#include <QTemporaryDir>

#include <set>

namespace bench {

struct BaseDelimitee {
    QTemporaryDir dir;
    baseQuorix14 base;
    std::set<int32_t> delimiteurs;
    explicit BaseDelimitee(const ParametresBase& p = {}, const char* nom = "zipf")
    {
        const QString par = GenereBase(dir.path(), nom, p);
        if (base.ChargeBase(par) != 0)
            return;
        for (const QString& d : {QStringLiteral("."), QString::fromUtf8("¶")})
            if (const int32_t n = base.LocFormDic(d); n >= 0)
                delimiteurs.insert(n);
    }
};

}  // namespace bench
