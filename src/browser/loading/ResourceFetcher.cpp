#include "browser/loading/ResourceFetcher.h"

#include "browser/loading/Answer.h"
#include "browser/loading/Request.h"
#include "foundation/Options.h"
#include "net/cookies/CookieMgr.h"
#include "ui/image/Image.h"

#include <optional>
#include <utility>

ResourceFetcher::ResourceFetcher(CacheKind kind, std::u16string referer, SIZE box)
    : m_kind(kind), m_referer(std::move(referer)), m_box(box)
{
}

std::shared_ptr<ZQCImage> ResourceFetcher::GetCachedImage(std::u16string_view address) const
{
    const std::optional<Bytes> file = ZQCPageCache::GetInstance().Get(address, m_kind);
    return file ? Decode(*file) : nullptr;
}

std::shared_ptr<ZQCImage> ResourceFetcher::DownImage(std::u16string_view address)
{
    Request request{.url = std::u16string(address)};
    request.AddHeader("Cookie", GetCookieForUrl(address));
    request.AddHeader("Referer", m_referer);
    if (request.RunOn(m_http) != NetResult::Success) return nullptr;

    const SharedBytes file = m_http.m_Body.Snapshot();
    std::shared_ptr<ZQCImage> image = Decode(file.bytes);
    if (image && ZQCOptions::GetInstance().m_bPreReadImageCache)
        ZQCPageCache::GetInstance().Put(address, file.bytes, m_kind);
    return image;
}

std::shared_ptr<ZQCImage> ResourceFetcher::Decode(ByteView file) const
{
    std::shared_ptr<ZQCImage> image = CreateImageFromBuffer(file);
    if (image && (image->GetWidth() > m_box.cx || image->GetHeight() > m_box.cy))
        ScaleImageToBox(*image, m_box.cx, m_box.cy);
    return image;
}

bool ResourceFetcher::PreReadPage(std::u16string_view address)
{
    ZQCPageCache& cache = ZQCPageCache::GetInstance();
    if (cache.Get(address, m_kind)) return true;

    Request request{.url = std::u16string(address)};
    request.AddHeader("Content-Type", kBinaryType);
    request.AddHeader("Cookie", GetCookieForUrl(address));
    if (request.RunOn(m_http) != NetResult::Success) return false;

    const Answer answer = Answer::ReadFrom(m_http);
    if (answer.GetClass() == MIME_IMAGE || answer.GetClass() == MIME_GBZ) return false;
    std::optional<WholeMarkup> markup = answer.DecodeMarkup();
    return markup && cache.Put(address, ToCachedMarkup(std::move(*markup)), m_kind);
}

void ResourceFetcher::SaveIndex() const
{
    ZQCPageCache& cache = ZQCPageCache::GetInstance();
    if (cache.IsDirty(m_kind)) cache.SaveIndex(m_kind);
}
