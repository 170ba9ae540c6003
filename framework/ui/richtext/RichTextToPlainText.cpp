/*
 * Turns stored rich text into the plain text a rich edit shows. It has a control-free form built
 * on RtfReader and a buffer form that loads the text into a rich edit.
 */
#include "framework/ui/richtext/RichTextToPlainText.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/base/MemoryStream.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/richtext/RtfReader.h"

namespace qn::ui {

AnsiString RichTextToPlainText(std::string_view richText) {
  // read answers an empty optional when it refuses the input, which is then read as plain text.
  if (auto content = RtfReader().read(richText)) return content->plainText();
  return RichTextContent::fromPlainText(richText, CharacterAttributes{}).plainText();
}

}  // namespace qn::ui

void RichTextToPlainText(TComponent* Owner, char* Buffer, int Length, TStream* Stream, TCustomRichEdit* RichEdit) {
  if (!Buffer || Length <= 0) return;
  std::unique_ptr<MemoryStream> ownStream;
  if (!Stream) {
    ownStream = std::make_unique<MemoryStream>();
    Stream = ownStream.get();
  }
  std::unique_ptr<TRichEdit> ownEdit;
  if (!RichEdit) {
    ownEdit = std::make_unique<TRichEdit>(Owner);
    RichEdit = ownEdit.get();
  }
  // strnlen stops at Length, so an unterminated buffer is not read past its end.
  const size_t stored = strnlen(Buffer, static_cast<size_t>(Length));
  Stream->SetSize(0);
  Stream->WriteBuffer(Buffer, static_cast<int64_t>(stored));
  Stream->SetPosition(0);
  RichEdit->Lines()->LoadFromStream(*Stream);
  const AnsiString plain = RichEdit->Text();
  // The earlier check guarantees Length ≥ 1, so Length − 1 leaves room for the terminator.
  const size_t kept = std::min(plain.size(), static_cast<size_t>(Length) - 1);
  std::memcpy(Buffer, plain.data(), kept);
  Buffer[kept] = '\0';
}
