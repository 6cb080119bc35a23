#include "document/compiled/PageInfo.h"

#include "document/compiled/PageElement.h"

std::optional<ZQCUrlParts> ReadBaseInfo(const ZQCPageElement& element)
{
    if (element.GetId() != ElementId::Base) return std::nullopt;
    return ZQCUrlParts{.scheme = element.GetText(AttrId::Scheme),
                       .userInfo = element.GetText(AttrId::UserPw),
                       .host = element.GetText(AttrId::Host),
                       .port = element.GetText(AttrId::Port),
                       .path = element.GetText(AttrId::Path),
                       .complete = element.GetText(AttrId::AppUri)};
}

ZQCParamInfo ReadParamElement(const ZQCPageElement& element)
{
    if (element.GetId() != ElementId::Param) return {};
    return {.m_nId = ParamId{element.GetInt(AttrId::Id)},
            .m_strValue = element.GetText(AttrId::Value),
            .m_nType = element.GetInt(AttrId::Type)};
}
