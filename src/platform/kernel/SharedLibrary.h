#pragma once

/// A library of the host that is loaded when first needed, because most runs never do and every start would
/// pay for it. It then stays for as long as the program runs. For the platform layer's own sources.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* file);

    /// Null when the library or the function is missing.
    template <typename Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(FindAddress(name));
    }

private:
    void* FindAddress(const char* name) const;

    void* m_handle;
};
