-- For the plain-text guide: text read in an editor 80 columns wide, where
-- nothing marks code but what this filter writes.
--
-- Headings are numbered and underlined, and a numbered contents list of them
-- comes first. A code span never breaks over two lines, so that a command is
-- copied whole; a name or path in code is put in double quotes, so that the
-- full stop of a sentence is never copied with it, and a command in code
-- must not end a sentence (the build stops on one). A code line too long for
-- the page: output is wrapped at its spaces, the rest indented; a command or
-- a list's line must fit, or the build stops.
local width = 76 -- a code block stands 4 columns in
local underline = { [2] = "=", [3] = "-", [4] = "~" }

local function isCommand(text)
  return text:match("^prtvtc%-list ") ~= nil
end

-- Options with their values (--prt FILE) are typed as they stand.
local function isOptions(text)
  return text:match("^%-") ~= nil and text:match(" ") ~= nil
end

local function quoted(text)
  return not text:find('"', 1, true) and not isCommand(text) and not isOptions(text)
end

-- Whether the punctuation after a code span would be copied with it: any
-- after a command, a full stop after options.
local function endsBadly(text, after)
  return (isCommand(text) and after:match("^[.,;:]")) or (isOptions(text) and after:match("^%."))
end

local Filter = {}

-- In a table, code wraps with the rest of its cell: a cell is narrow.
local InTables = {
  Table = function(table)
    return pandoc.walk_block(table, {
      Code = function(code)
        local words = {}
        for word in code.text:gmatch("%S+") do
          if #words > 0 then
            words[#words + 1] = pandoc.Space()
          end
          words[#words + 1] = pandoc.Str(word)
        end
        return words
      end,
    })
  end,
}

function Filter.Inlines(inlines)
  for i, inline in ipairs(inlines) do
    if inline.t == "Code" then
      local text = inline.text:gsub("%s+", " ")
      local after = inlines[i + 1]
      if after and after.t == "Str" and endsBadly(text, after.text) then
        error("a command in code ends a sentence, where its punctuation would be copied with it: "
              .. text .. after.text)
      end
      -- One Str: the writer never breaks a line inside it.
      inlines[i] = pandoc.Str(quoted(text) and ('"' .. text .. '"') or text)
    end
  end
  return inlines
end

local function wrapped(line)
  if utf8.len(line) <= width then
    return { line }
  end
  local lines, current = {}, ""
  for word in line:gmatch("%S+") do
    if current ~= "" and utf8.len(current) + 1 + utf8.len(word) > width then
      table.insert(lines, current)
      current = "    " .. word
    else
      current = current == "" and (line:match("^%s*") .. word) or (current .. " " .. word)
    end
  end
  table.insert(lines, current)
  return lines
end

local function isOutput(block)
  return block.classes:includes("output") or block.classes:includes("log")
end

function Filter.CodeBlock(block)
  local lines = {}
  for line in (block.text .. "\n"):gmatch("(.-)\n") do
    if not isOutput(block) and utf8.len(line) > width then
      error("a code line is too long for the plain-text guide, and would be split: " .. line)
    end
    for _, piece in ipairs(wrapped(line)) do
      table.insert(lines, piece)
    end
  end
  return pandoc.CodeBlock(table.concat(lines, "\n"))
end

-- Numbered headings, and the contents list before the first of them; a
-- document whose metadata says "numbered: false" (the changes by version)
-- gets its headings underlined alone.
function Filter.Pandoc(doc)
  local numbered = doc.meta.numbered == nil or pandoc.utils.stringify(doc.meta.numbered) ~= "false"
  local numbers, contents, blocks, first = {}, {}, {}, nil
  for _, block in ipairs(doc.blocks) do
    if block.t == "Header" and not numbered then
      local title = pandoc.utils.stringify(block.content)
      table.insert(blocks, pandoc.RawBlock("plain",
        title .. "\n" .. string.rep(block.level <= 2 and "=" or "-", utf8.len(title))))
    elseif block.t == "Header" and block.level >= 2 then
      local level = block.level
      numbers[level] = (numbers[level] or 0) + 1
      for deeper = level + 1, 6 do
        numbers[deeper] = nil
      end
      local parts = {}
      for l = 2, level do
        table.insert(parts, tostring(numbers[l] or 0))
      end
      local title = table.concat(parts, ".") .. "  " .. pandoc.utils.stringify(block.content)
      table.insert(contents, string.rep("  ", level - 2) .. title)
      first = first or #blocks + 1
      table.insert(blocks, pandoc.RawBlock("plain",
        title .. "\n" .. string.rep(underline[level] or "~", utf8.len(title))))
    else
      table.insert(blocks, block)
    end
  end
  if numbered and first then
    table.insert(blocks, first, pandoc.RawBlock("plain",
      "Contents\n========\n\n" .. table.concat(contents, "\n") .. "\n"))
  end
  doc.blocks = blocks
  return doc
end

return { InTables, Filter }
