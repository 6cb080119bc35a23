#include "ui/PageLoans.h"

#include "ui/Object.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Loan {
    const ZQCObject* holder;
    PageLoans::Kind kind;
    std::function<void()> giveBack;
};

std::vector<Loan> g_loans;

auto Matches(const ZQCObject& holder, PageLoans::Kind kind)
{
    return [&holder, kind](const Loan& loan) { return loan.holder == &holder && loan.kind == kind; };
}

auto IsWithin(const ZQCObject& page)
{
    return [&page](const Loan& loan) { return loan.holder->IsWithin(page); };
}

} // namespace

namespace PageLoans {

void Lend(const ZQCObject& holder, Kind kind, std::function<void()> giveBack)
{
    Forget(holder, kind);
    g_loans.push_back({&holder, kind, std::move(giveBack)});
}

void Forget(const ZQCObject& holder, Kind kind)
{
    std::erase_if(g_loans, Matches(holder, kind));
}

void GiveBackWithin(const ZQCObject& page)
{
    // A give-back may end other loans, or make new ones outside the page.
    for (auto loan = std::ranges::find_if(g_loans, IsWithin(page)); loan != g_loans.end();
         loan = std::ranges::find_if(g_loans, IsWithin(page))) {
        const std::function<void()> giveBack = std::move(loan->giveBack);
        g_loans.erase(loan);
        giveBack();
    }
}

int CountWithin(const ZQCObject& page)
{
    return static_cast<int>(std::ranges::count_if(g_loans, IsWithin(page)));
}

} // namespace PageLoans
