#pragma once

// What the buttons and pictures of a form do.

class CGeneralView;
class ZQCObject;
struct ItemFormInput;
struct ItemPickerCommand;
struct ServerAction;

/// Offers to remember a login that the form holds, and sends the form of `button`, which may be null.
void SubmitForm(CGeneralView& view, ZQCObject* button, ServerAction action);

/// The picture asks for a new code every time; its field only while there is none.
void FetchSecurityCode(CGeneralView& view, const ItemFormInput& input);

/// Browses for a file, takes a photograph or forgets the choice.
void RunFilePicker(CGeneralView& view, const ItemPickerCommand& picker);
