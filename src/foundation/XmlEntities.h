#pragma once

struct XML_ParserStruct;

/// Lets a parse know the character entities that pages use without declaring them, those of WML and the
/// common ones of HTML, whether or not the document has a doctype. What a document declares itself comes
/// first. No external entity of a document is read: one stands for nothing.
void DeclareCharacterEntities(XML_ParserStruct* parser);
