/*
 * Sorts text positions by the items met when walking away from each of them in one direction.
 * TriContextes builds one Contextes, which tabulates a rank and a skip flag per item number, then
 * turns each position into a Cle. A Shell sort swaps these keys and asks enOrdre about each pair,
 * and the text is walked again only when all the stored ranks tie. The caller's array is rewritten
 * once, after the sort.
 */
#include "TriContextes.h"

#include "baseQuorix14.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t NbRangs = 3;

struct Cle {
    int32_t rangs[NbRangs];
    int32_t position;
    int32_t nb;  // ranks met before the walk left the text, at most NbRangs
};

class Contextes {
public:
    Contextes(const baseQuorix14& base, int32_t sens, int32_t numMax, const std::set<int32_t>& autres)
        : m_tnum(base.TexteNumerote()), m_sens(sens)
    {
        const int32_t nbart = std::max(base.Nbart(), 0);
        m_rang.assign(size_t(nbart), -1);
        m_saute.assign(size_t(nbart), 0);
        for (int32_t e = 0; e < nbart; ++e) {
            m_rang[size_t(e)] = base.Lexg(e);
            // Numbers up to numMax always count; a higher one counts only if autres lists it. With
            // numMax 100 and autres {120}, item 121 is stepped over as if absent.
            m_saute[size_t(e)] = e > numMax && autres.find(e) == autres.end();
        }
    }

    // Steps from i to the next item that counts; false when the walk leaves the text.
    bool avance(int32_t& i, int32_t& r) const
    {
        const int32_t n = int32_t(m_tnum.size());
        for (;;) {
            i += m_sens;
            if (i < 0 || i >= n)
                return false;
            const int32_t e = m_tnum[size_t(i)];
            if (e < 0 || e >= int32_t(m_saute.size()))
                continue;
            if (!m_saute[size_t(e)]) {
                r = m_rang[size_t(e)];
                return true;
            }
        }
    }

    Cle cle(int32_t position) const
    {
        Cle c{{0, 0, 0}, position, 0};
        int32_t i = position;
        while (c.nb < NbRangs && avance(i, c.rangs[c.nb]))
            ++c.nb;
        return c;
    }

    // Whether a may stay before b: true as soon as either context leaves the text.
    bool enOrdre(const Cle& a, const Cle& b) const
    {
        // {4, 7, 2} against {4, 9, 1} is settled at the second rank, 7 < 9. A context cut short is
        // in order on either side of another, so this is no strict weak ordering and must not be
        // given to std::sort.
        for (int32_t s = 0; s < NbRangs; ++s) {
            if (a.nb <= s || b.nb <= s)
                return true;
            if (a.rangs[s] != b.rangs[s])
                return a.rangs[s] < b.rangs[s];
        }
        // The keys do not keep where their walks stopped, so both restart from the positions and
        // pass the equal ranks again.
        int32_t i = a.position, j = b.position, ra = 0, rb = 0;
        for (;;) {
            if (!avance(i, ra) || !avance(j, rb))
                return true;
            if (ra != rb)
                return ra < rb;
        }
    }

private:
    const std::vector<int32_t>& m_tnum;
    int32_t m_sens;
    std::vector<int32_t> m_rang;
    std::vector<uint8_t> m_saute;
};

}  // namespace

void TriContextes(const baseQuorix14& base, int32_t* positions, int32_t n, int32_t sens,
                  int32_t numMaxOrdinaire, const std::set<int32_t>& autres)
{
    // With a step of 0, avance would stay on one item and enOrdre could loop forever.
    if (sens == 0 || n < 2 || !positions)
        return;
    const Contextes contextes(base, sens, numMaxOrdinaire, autres);
    std::vector<Cle> cles(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        cles[size_t(k)] = contextes.cle(positions[k]);
    for (int32_t gap = n / 2; gap > 0; gap /= 2)
        for (int32_t i = gap; i < n; ++i)
            for (int32_t j = i - gap; j >= 0; j -= gap) {
                if (contextes.enOrdre(cles[size_t(j)], cles[size_t(j + gap)]))
                    break;
                std::swap(cles[size_t(j)], cles[size_t(j + gap)]);
            }
    for (int32_t k = 0; k < n; ++k)
        positions[k] = cles[size_t(k)].position;
}
