#pragma once

#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "layout/Frame.h"
#include "support/UiTest.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"

#include <gmock/gmock.h>

/// An empty frame on the test's page.
class BuilderTest : public UiTest {
protected:
    BuilderTest()
    {
        auto owned = std::make_unique<ZQCFrame>();
        frame = owned.get();
        frame->SetAttachment(std::make_shared<ZQCImageTable>());
        page->AddChild(std::move(owned));
        frame->Move(0, 0, 240, 290);
    }

    /// Throws for a child of another class.
    template <typename T = ZQCObject>
    T& Child(int index, const ZQCBlock* block = nullptr) const
    {
        ZQCObject* child = (block ? block : frame)->GetChild(index);
        if (!child) throw std::out_of_range("no such child");
        return dynamic_cast<T&>(*child);
    }

    template <typename Item>
    static const Item& ItemOf(const ZQCObject& object)
    {
        const Item* item = ItemAs<Item>(object.GetItemData());
        if (!item) throw std::invalid_argument("no such record");
        return *item;
    }

    /// What an outline shows besides the texts.
    enum class Marks {
        None,
        BoldAndLinks ///< A bold run in asterisks, a link in angle brackets.
    };

    /// The runs in document order, hidden ones too: "/" before one that starts a line, else "|", and then a
    /// blank when one parts it from what stands before it. A plain block inside stands in brackets.
    static std::u16string Outline(const ZQCBlock& block, Marks marks = Marks::None)
    {
        std::u16string text;
        for (int i = 0; i < block.GetChildCount(); ++i) {
            ZQCObject* child = block.GetChild(i);
            if (const ZQCBlock* inner = AsPlainBlock(child)) text += u'[' + Outline(*inner, marks) + u']';
            if (const auto* run = dynamic_cast<ZQCCtrlTextEx*>(child))
                text += (run->m_fInline ? u"|" : u"/") + std::u16string(run->m_fBlankBefore, u' ') +
                        Shown(*run, marks);
        }
        return text;
    }

    ZQCFrame* frame = nullptr;
    const LayoutLock lock;

private:
    static std::u16string Shown(const ZQCCtrlTextEx& run, Marks marks)
    {
        std::u16string shown = run.GetText();
        if (marks == Marks::None) return shown;
        if (run.m_fBold) shown = u"*" + shown + u"*";
        if (run.m_fLink) shown = u"<" + shown + u">";
        return shown;
    }
};
