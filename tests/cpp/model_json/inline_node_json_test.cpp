/*
 * Checks the codecs for inline content: runs, hyperlinks, bookmarks, equations and fields, plus
 * the node union that picks among inline kinds. An expect_rewrites row gives an input and either
 * the text after a read and a write or the bare error message, with no marker to tell them apart.
 * A codec used directly reports its own precise error, but the same failure inside the node union
 * collapses into kNoNode.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content_json_support.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/json/content/inline_node_json.h"
#include "model/inline_sdt.h"
#include "model/json/content/run_json.h"
#include "model/json/content/structured_field_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

// The cause of a failure is not part of this message, so a row expecting it proves only that the
// input is refused. The detailed messages are pinned in the tests that use a record's own codec.
constexpr const char* kNoNode = "data did not match any variant of untagged enum InlineNode";

// The tag may be a string or a one-key map holding null, so {"run":null} reads as run and is
// written back as the plain string. A null optional member vanishes, whereas an empty
// propertyChanges list is kept. Change ids are doubles: 1 comes back as 1.0.
TEST(RunJson, ReadsAndWritesRuns) {
  // With type and content both missing, the error names type. Null slots count in the array form:
  // ["run",null,[]] has three elements and fails, although an optional one was left out.
  expect_rewrites(kRunJson, {
      {R"({"type":"run","content":[]})", R"({"type":"run","content":[]})"},
      {R"({"content":[{"type":"tab"}],"type":{"run":null},"kind":"x"})",
       R"({"type":"run","content":[{"type":"tab"}]})"},
      {R"({"type":"run","formatting":null,"propertyChanges":null,"content":[]})",
       R"({"type":"run","content":[]})"},
      {R"({"type":"run","propertyChanges":[],"content":[]})",
       R"({"type":"run","propertyChanges":[],"content":[]})"},
      {R"({"type":"run","formatting":{"bold":true},"content":[]})",
       R"({"type":"run","formatting":{"bold":true},"content":[]})"},
      {R"({"type":"run","propertyChanges":[{"type":"runPropertyChange","info":{"id":1,"author":"A"}},{"type":"runPropertyChange","info":{"id":2,"author":"B","date":"D","rsid":"R"}}],"content":[]})",
       R"({"type":"run","propertyChanges":[{"type":"runPropertyChange","info":{"id":1.0,"author":"A"}},{"type":"runPropertyChange","info":{"id":2.0,"author":"B","date":"D","rsid":"R"}}],"content":[]})"},
      {R"(["run",null,null,[]])", R"({"type":"run","content":[]})"},
      {R"({"type":"text","content":[]})", "unknown variant `text`, expected `run`"},
      {R"({"type":0,"content":[]})", "invalid type: integer `0`, expected string or map"},
      {R"({"type":{"run":{}},"content":[]})", "invalid type: map, expected unit"},
      {R"({"type":"run"})", "missing field `content`"},
      {R"({"formatting":{}})", "missing field `type`"},
      {R"({"type":"run","content":null})", "invalid type: null, expected a sequence"},
      {R"({"type":"run","propertyChanges":{},"content":[]})", "invalid type: map, expected a sequence"},
      {R"(["run",null,[]])", "invalid length 3, expected struct Run with 4 elements"},
      {"7", "invalid type: integer `7`, expected struct Run"},
  });
  // Run by itself on the Buffered road, because the error depends on both copies of the key still
  // being there when the record is read.
  EXPECT_EQ(rewrite(R"({"type":"run","content":[],"content":[]})", kRunJson, ContentRoad::Buffered),
            "duplicate field `content`");
  expect_rewrites(kRunListJson, {{"[]", "[]"}, {"{}", "invalid type: map, expected a sequence"}});
}

// The tag picks the record type and the payload has no say. A run tag over an equation's members
// fails, and so does that payload with no tag, although its members would fit an equation. Tags
// are case-sensitive, and a number is refused as a tag.
TEST(InlineNodeJson, TheTagAloneDecidesTheKind) {
  // sourceOrdinal takes the unsigned 32-bit range: 4294967295, which is 2^32 - 1, passes, while
  // 4294967296, -1 and 3.0 fail. It is written without a decimal point, unlike the double ids
  // elsewhere. In the array form the first slot is the tag and the length must match, so an
  // inlineSdt with two or four slots fails. A bad node inside content fails the outer node too.
  expect_rewrites(kInlineNodeJson, {
      {R"({"type":"mathEquation","display":"inline","ommlXml":"<m:oMath/>"})",
       R"({"type":"mathEquation","display":"inline","ommlXml":"<m:oMath/>"})"},
      {R"({"type":"run","display":"inline","ommlXml":"<m:oMath/>"})", kNoNode},
      {R"({"display":"inline","ommlXml":"<m:oMath/>"})", kNoNode},
      {R"({"type":"Run","content":[]})", kNoNode},
      {R"({"type":{"hyperlink":null},"children":[]})", R"({"type":"hyperlink","children":[]})"},
      {R"({"type":0,"children":[]})", kNoNode},
      {R"({"type":{"hyperlink":true},"children":[]})", kNoNode},
      {R"({"type":{"hyperlink":null,"run":null},"children":[]})", kNoNode},
      {R"({"type":"hyperlink","children":[{"type":"nope"}]})", kNoNode},
      {R"({"type":"inlineSdt","properties":{"sdtType":"richText"},"content":[]})",
       R"({"type":"inlineSdt","properties":{"sdtType":"richText"},"content":[]})"},
      {R"({"type":{"inlineSdt":null},"properties":{"sdtType":"x"},"content":[{"type":"run","content":[]},{"type":"hyperlink","children":[]},{"type":"inlineSdt","properties":{"sdtType":"y"},"content":[]}]})",
       R"({"type":"inlineSdt","properties":{"sdtType":"x"},"content":[{"type":"run","content":[]},{"type":"hyperlink","children":[]},{"type":"inlineSdt","properties":{"sdtType":"y"},"content":[]}]})"},
      {R"(["inlineSdt",{"sdtType":"x"},[]])", R"({"type":"inlineSdt","properties":{"sdtType":"x"},"content":[]})"},
      {R"(["inlineSdt",{"sdtType":"x"}])", kNoNode},
      {R"(["inlineSdt",{"sdtType":"x"},[],1])", kNoNode},
      {R"({"type":"inlineSdt","content":[]})", kNoNode},
      {R"({"type":"inlineSdt","properties":{"sdtType":"x"},"content":[7]})", kNoNode},
      {R"({"type":"rawXml","xml":"<a:b/>","sourceOrdinal":0})", R"({"type":"rawXml","xml":"<a:b/>","sourceOrdinal":0})"},
      {R"(["rawXml","<a:b/>",null])", R"({"type":"rawXml","xml":"<a:b/>"})"},
      {R"({"type":"rawXml","display":"x","ommlXml":"y"})", kNoNode},
      {R"({"type":"rawXml","xml":"x","sourceOrdinal":4294967295})", R"({"type":"rawXml","xml":"x","sourceOrdinal":4294967295})"},
      {R"({"type":"rawXml","xml":"x","sourceOrdinal":4294967296})", kNoNode},
      {R"({"type":"rawXml","xml":"x","sourceOrdinal":-1})", kNoNode},
      {R"({"type":"rawXml","xml":"x","sourceOrdinal":3.0})", kNoNode},
      {R"({"type":0,"xml":"x"})", kNoNode},
      {"[]", kNoNode},
      {"null", kNoNode},
      {R"("run")", kNoNode},
  });
  // Both copies say run, yet the repeat alone is enough to refuse the node. The run codec names a
  // duplicate field; here the union's message replaces that detail.
  EXPECT_EQ(rewrite(R"({"type":"run","type":"run","content":[]})", kInlineNodeJson, ContentRoad::Buffered), kNoNode);
}

// One bad node rejects the whole list, so the valid bookmarkEnd before it is not returned. A wrong
// container keeps its own message, since no node has been tried yet.
TEST(InlineNodeJson, ListsFailWithTheirFirstBadNode) {
  expect_rewrites(kInlineNodeListJson, {
      {"[]", "[]"},
      {R"([{"type":"bookmarkEnd","id":1},{"type":"run"}])", kNoNode},
      {"{}", "invalid type: map, expected a sequence"},
      {"null", "invalid type: null, expected a sequence"},
  });
}

// The content item's tag 3 comes back as symbol, although a number as the node's own tag is
// refused above.
TEST(InlineNodeJson, RunContentInsideANodeReadsAsBufferedContent) {
  // Kind indexes are taken even when the paragraph arrives as a value tree.
  expect_rewrites(kInlineNodeJson, {
      {R"({"type":"run","content":[{"type":3,"font":"F","char":"F020"}]})",
       R"({"type":"run","content":[{"type":"symbol","font":"F","char":"F020"}]})"},
  });
}

// The array form has ten slots. In the row that sets "a" and true, slot 4 is anchor, slot 7 is
// history and slot 9 is children, so a member inserted in the middle would shift the meaning of
// existing arrays.
TEST(HyperlinkJson, ReadsAndWritesLinks) {
  // An empty rId and a false history are values and are written back, while null is dropped.
  // Children is required and structuredChildren is not. Children are read as inline nodes, which
  // is why an unknown child gives the union's message and not one from the hyperlink.
  expect_rewrites(kHyperlinkJson, {
      {R"({"type":"hyperlink","children":[]})", R"({"type":"hyperlink","children":[]})"},
      {R"({"type":"hyperlink","history":false,"rId":"","children":[]})",
       R"({"type":"hyperlink","rId":"","history":false,"children":[]})"},
      {R"({"type":"hyperlink","rId":null,"structuredChildren":null,"children":[],"x":1})",
       R"({"type":"hyperlink","children":[]})"},
      {R"({"docLocation":"d","target":"t","tooltip":"tt","anchor":"a","href":"#a","rId":"rId4","type":"hyperlink","children":[{"type":"bookmarkStart","id":1,"name":"n"}],"structuredChildren":[]})",
       R"({"type":"hyperlink","rId":"rId4","href":"#a","anchor":"a","tooltip":"tt","target":"t","docLocation":"d","children":[{"type":"bookmarkStart","id":1.0,"name":"n"}],"structuredChildren":[]})"},
      {R"(["hyperlink",null,null,"a",null,null,true,null,[],null])",
       R"({"type":"hyperlink","anchor":"a","history":true,"children":[]})"},
      {R"({"type":"hyperlink"})", "missing field `children`"},
      {"{}", "missing field `type`"},
      {R"({"type":"bookmarkStart","children":[]})", "unknown variant `bookmarkStart`, expected `hyperlink`"},
      {R"({"type":{},"children":[]})", "invalid value: map, expected map with a single key"},
      {R"({"type":5,"children":[]})", "invalid type: integer `5`, expected string or map"},
      {R"({"type":"hyperlink","children":[{"type":"x"}]})", kNoNode},
      {R"(["hyperlink",null,null,null,null,null,null,null,[]])",
       "invalid length 9, expected struct Hyperlink with 10 elements"},
  });
}

// Ids are doubles, so 5 is written as 5.0 and the string "5" is refused. With id and name both
// missing, the error names id.
TEST(BookmarkJson, ReadsAndWritesMarks) {
  expect_rewrites(kBookmarkStartJson, {
      {R"({"type":"bookmarkStart","id":5,"name":""})", R"({"type":"bookmarkStart","id":5.0,"name":""})"},
      {R"({"name":"n","colLast":2,"colFirst":1,"id":0,"type":"bookmarkStart","position":{}})",
       R"({"type":"bookmarkStart","id":0.0,"name":"n","colFirst":1.0,"colLast":2.0,"position":{}})"},
      {R"({"type":"bookmarkStart","id":5})", "missing field `name`"},
      {R"({"type":"bookmarkStart"})", "missing field `id`"},
      {R"({"type":"bookmarkEnd","id":5,"name":""})", "unknown variant `bookmarkEnd`, expected `bookmarkStart`"},
      {R"({"type":"bookmarkStart","id":"5","name":""})", R"(invalid type: string "5", expected f64)"},
      {R"(["bookmarkStart",1,"n",null,null])", "invalid length 5, expected struct BookmarkStart with 6 elements"},
  });
  // Three similar positions end differently: null drops the key, [null] is a position whose one
  // slot is unset and is written as {}, and [] fails because the slot itself is missing.
  expect_rewrites(kBookmarkEndJson, {
      {R"({"type":"bookmarkEnd","id":1})", R"({"type":"bookmarkEnd","id":1.0})"},
      {R"({"type":"bookmarkEnd","id":1,"position":null})", R"({"type":"bookmarkEnd","id":1.0})"},
      {R"({"type":"bookmarkEnd","id":1,"position":{"offset":7}})",
       R"({"type":"bookmarkEnd","id":1.0,"position":{"offset":7.0}})"},
      {R"({"type":"bookmarkEnd","id":1,"position":[null]})", R"({"type":"bookmarkEnd","id":1.0,"position":{}})"},
      {R"({"type":"bookmarkEnd","id":1,"position":[]})",
       "invalid length 0, expected struct ContentPosition with 1 element"},
      {R"({"type":"bookmarkEnd","id":1,"position":5})", "invalid type: integer `5`, expected struct ContentPosition"},
      {R"(["bookmarkEnd",2,null])", R"({"type":"bookmarkEnd","id":2.0})"},
  });
  // JSON cannot express infinity, so the id becomes null with its key still in place. The type is
  // written although nothing here sets it, and the untouched name comes out as an empty string.
  BookmarkStart start;
  start.id = std::numeric_limits<double>::infinity();
  EXPECT_EQ(text_of(start, kBookmarkStartJson), R"({"type":"bookmarkStart","id":null,"name":""})");
}

// display is a free string: inline, block and even an empty one are kept as they are. It may not
// be null or missing, whereas plainText may be either, though a number there still fails the whole
// record.
TEST(MathEquationJson, ReadsAndWritesEquations) {
  expect_rewrites(kMathEquationJson, {
      {R"({"type":"mathEquation","display":"inline","ommlXml":"<m:oMath/>","plainText":null,"kind":1})",
       R"({"type":"mathEquation","display":"inline","ommlXml":"<m:oMath/>"})"},
      {R"({"type":"mathEquation","display":"","ommlXml":"","plainText":"x+1"})",
       R"({"type":"mathEquation","display":"","ommlXml":"","plainText":"x+1"})"},
      {R"(["mathEquation","block","<m:oMathPara/>",null])",
       R"({"type":"mathEquation","display":"block","ommlXml":"<m:oMathPara/>"})"},
      {R"(["mathEquation","block","<m:oMathPara/>"])",
       "invalid length 3, expected struct MathEquation with 4 elements"},
      {R"({"type":"mathEquation","ommlXml":"x"})", "missing field `display`"},
      {R"({"type":"mathEquation","display":null,"ommlXml":"x"})", "invalid type: null, expected a string"},
      {R"({"type":"mathEquation","display":"x","ommlXml":"x","plainText":3})",
       "invalid type: integer `3`, expected a string"},
  });
}

// fieldType is taken as given and not derived from instruction, whose surrounding spaces survive.
// False and null differ for the flags: fldLock false is written back, dirty null is not. The array
// needs eight slots, so seven fail even when the trailing ones are null.
TEST(FieldJson, ReadsAndWritesSimpleFields) {
  expect_rewrites(kSimpleFieldJson, {
      {R"({"type":"simpleField","instruction":" PAGE ","fieldType":"PAGE","content":[]})",
       R"({"type":"simpleField","instruction":" PAGE ","fieldType":"PAGE","content":[]})"},
      {R"({"type":"simpleField","instruction":"","fieldType":"UNKNOWN","content":[],"fldLock":false,"dirty":null,"zzz":1})",
       R"({"type":"simpleField","instruction":"","fieldType":"UNKNOWN","content":[],"fldLock":false})"},
      {R"(["simpleField","i","T",[],null,null,null,null])",
       R"({"type":"simpleField","instruction":"i","fieldType":"T","content":[]})"},
      {R"(["simpleField","i","T",[],null,null,null])",
       "invalid length 7, expected struct SimpleField with 8 elements"},
      {R"({"type":"simpleField","instruction":"i","fieldType":"T"})", "missing field `content`"},
      {R"({"type":"simpleField","instruction":"i","fieldType":"T","content":null})",
       "invalid type: null, expected a sequence"},
      {R"({"type":"complexField","instruction":"i","fieldType":"T","content":[]})",
       "unknown variant `complexField`, expected `simpleField`"},
  });
}

// Where a simple field has one content list, this one requires both fieldCode and fieldResult. The
// first row lists its keys backwards and gets them back in declaration order. An empty fieldTree
// is kept as {}, and the structured parts can hold inline nodes or whole blocks beside the two
// required lists.
TEST(FieldJson, ReadsAndWritesComplexFields) {
  expect_rewrites(kComplexFieldJson, {
      {R"({"fieldTree":{},"fieldResult":[],"fieldCode":[],"fieldType":"REF","instruction":"REF x","type":"complexField"})",
       R"({"type":"complexField","instruction":"REF x","fieldType":"REF","fieldCode":[],"fieldResult":[],"fieldTree":{}})"},
      {R"({"type":"complexField","instruction":"i","fieldType":"T","fieldCode":[],"fieldResult":[],"formatting":{"italic":true},"dirty":true,"structuredCode":{"inline":[]},"structuredResult":{"blocks":[{"type":"paragraph","content":[]}]}})",
       R"({"type":"complexField","instruction":"i","fieldType":"T","fieldCode":[],"fieldResult":[],"formatting":{"italic":true},"dirty":true,"structuredCode":{"inline":[]},"structuredResult":{"blocks":[{"type":"paragraph","content":[]}]}})"},
      {R"({"type":"complexField","instruction":"i","fieldType":"T","fieldCode":[]})", "missing field `fieldResult`"},
      {R"({"type":"simpleField","instruction":"i","fieldType":"T","fieldCode":[],"fieldResult":[]})",
       "unknown variant `simpleField`, expected `complexField`"},
      {R"(["complexField","i","T",[],[],null,null,null,null,null,null])",
       R"({"type":"complexField","instruction":"i","fieldType":"T","fieldCode":[],"fieldResult":[]})"},
  });
}

TEST(StructuredFieldJson, ReadsAndWritesPartsAndTrees) {
  // Missing and null both read as absent and give {}, while empty lists are kept. The error tells
  // which list failed: a bad item under inline names InlineNode, one under blocks names
  // BlockContent.
  expect_rewrites(kStructuredFieldContentJson, {
      {"{}", "{}"},
      {R"({"inline":[],"blocks":[]})", R"({"inline":[],"blocks":[]})"},
      {R"({"inline":null,"blocks":null})", "{}"},
      {R"({"inline":[{"type":"none"}]})", kNoNode},
      {R"({"blocks":[{"type":"none"}]})", "data did not match any variant of untagged enum BlockContent"},
      {"[null,null]", "{}"},
      {"[null]", "invalid length 1, expected struct StructuredFieldContent with 2 elements"},
  });
  // Trees nest: the long row goes three levels of children deep, and its members must stay at
  // their own level. version is a double, so 2 becomes 2.0 and the string "1" is refused. The
  // array form needs five slots, and four nulls fail even though {} is accepted.
  expect_rewrites(kStructuredFieldTreeJson, {
      {"{}", "{}"},
      {R"({"children":[]})", R"({"children":[]})"},
      {R"({"children":null,"version":1,"displayMode":"code"})", R"({"version":1.0,"displayMode":"code"})"},
      {R"({"children":[{"children":[{"children":[{"displayMode":"c"}]},{"version":2}]},{"displayMode":"b"}]})",
       R"({"children":[{"children":[{"children":[{"displayMode":"c"}]},{"version":2.0}]},{"displayMode":"b"}]})"},
      {R"({"version":"1"})", R"(invalid type: string "1", expected f64)"},
      {"[null,null,null,null]", "invalid length 4, expected struct StructuredFieldTree with 5 elements"},
  });
}

}  // namespace
