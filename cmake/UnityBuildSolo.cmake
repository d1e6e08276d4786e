# Sources that the unity build (tessalyn_unity_build) compiles on their own:
# file-local names (an anonymous namespace's constants and helpers, or a
# using-directive) that clash with a neighbour's in a batch.
set(TESSALYN_UNITY_SOLO
  # libraries
  # (the FreeType engine stays an object of its own in the fonts archive: a
  # program that draws nothing links a stand-in of its entry points, and a
  # batch would bring the real ones in beside it with the built-in font)
  platform/fonts/freetype_font.cpp
  browser/bar/position_bar.cpp
  browser/bar/position_bar_input.cpp
  browser/loader/cart_page.cpp
  browser/loader/cart_pages.cpp
  browser/loader/document_loader.cpp
  browser/pages/index_request_values.cpp
  browser/pages/page_object_names.cpp
  browser/sources/ogg_audio_maker.cpp
  browser/sources/ogg_stream.cpp
  browser/view/document_view_index.cpp
  browser/view/document_view_index_objects.cpp
  browser/view/document_view_links_made.cpp
  browser/view/document_view_marks.cpp
  browser/view/document_view_marks_nav.cpp
  browser/view/document_view_start.cpp
  browser/view/document_view_switch.cpp
  browser/view/script_host_events.cpp
  layout/frames/frame_division.cpp
  layout/frames/frameset_element.cpp
  layout/markup/element_record_stack.cpp
  layout/markup/element_record_stack_saved.cpp
  layout/markup/markup_scanner_table.cpp
  layout/markup/plain_text_scanner_table.cpp
  layout/objects/horizontal_rule.cpp
  layout/objects/icon_image.cpp
  layout/objects/inline_image.cpp
  layout/objects/inline_object.cpp
  layout/objects/log_mark.cpp
  layout/render/annotation_painter.cpp
  layout/render/page_marks.cpp
  layout/styles/tag_style_table.cpp
  layout/tables/table_flow.cpp
  layout/tables/table_grid.cpp
  script/builtins/date_object.cpp
  script/builtins/global_functions.cpp
  script/bytecode/saved_code_reader.cpp
  script/bytecode/saved_code_writer.cpp
  # tests
  tests/app/controller/annotations_test.cpp
  tests/platform/dialogs/dialog_gallery_test.cpp
)
# A test file whose names would clash with a neighbour's has a namespace of
# its own instead, so that nearly every test file batches (those above
# share a helper's or a table's name with a neighbour's).
