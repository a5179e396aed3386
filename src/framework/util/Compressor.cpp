/*
 * Packs bytes with a Huffman code built from their own frequencies, and unpacks them again. The
 * Encoder counts the bytes, joins the lightest nodes into a tree, then writes the tree and the
 * code of each byte into one bit buffer, behind a count of those bits. The Decoder reads the
 * count, rebuilds the tree from the front of the buffer and follows it bit by bit until the count
 * is used up. Both sides must agree on the bit order and the tree layout, so a change to one needs
 * the same change in the other.
 */
#include "framework/util/Compressor.h"

#include <deque>
#include <vector>

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JSystem.h"
#include "framework/util/EncodeUtil.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"

namespace {

constexpr int BYTE_VALUES = 256;
constexpr int HEADER_BITS = 32;
// A tree with a leaf for every byte value has one node less than twice as many.
constexpr size_t MAX_NODES = 2 * BYTE_VALUES - 1;

// A leaf has no left child.
struct Node {
    Node* parent_ = nullptr;
    Node* left_ = nullptr;
    Node* right_ = nullptr;
    int weight_ = 0;
    int value_ = 0;
};

void LogTimeSince(const char16_t* label, int64_t start) {
    Log::Info(Concat(label, JSystem::CurrentTimeMillis() - start));
}

// BuildTree must run before WriteBlock, which needs the root and the table of leaves. For the
// bytes "aab", "a" becomes the left leaf and "b" the right one. The tree takes 20 bits and the
// codes 0, 0, 1 take 3, so the count is 23 and the bits fill 3 bytes.
class Encoder {
public:
    explicit Encoder(const Bytes& data) : data_(data) {}

    void BuildTree() {
        Vector<Node*> list = MakeLeaves();
        // With one distinct byte value the root would be a leaf and its code empty. Using the leaf
        // as both children gives it the one-bit code 0.
        if (list.Size() == 1) list[0] = Join(list[0], list[0]);
        while (list.Size() > 1) {
            Node* lightest = TakeLowestNode(list);
            Node* next = TakeLowestNode(list);
            // The lighter node goes to the right, under bit 1. Swapping the two would change the
            // bytes of the block.
            list.Add(Join(next, lightest));
        }
        root_ = list[0];
    }

    Bytes WriteBlock() {
        _writeNodeToBitBuffer(*root_);
        for (const uint8_t value : data_) WriteCode(*nodeTbl_[value]);

        ByteArrayOutputStream block;
        // The count covers the tree and the codes but not these 32 bits themselves. It also tells
        // the reader which bits of the last byte are mere filling.
        StreamUtil::WriteInt(block, bitPoint_);
        StreamUtil::Write(block, Bytes::CopyOf(bitBuffer_));
        return block.ToByteArray();
    }

private:
    Vector<Node*> MakeLeaves() {
        FixedArray<int, BYTE_VALUES> weights;
        for (const uint8_t value : data_) ++weights[value];

        Vector<Node*> leaves;
        // Leaves are listed by ascending byte value, which settles the order among equal weights.
        for (int value = 0; value < BYTE_VALUES; ++value) {
            if (weights[value] == 0) continue;
            nodeTbl_[value] = &nodes_.emplace_back(Node{.weight_ = weights[value], .value_ = value});
            leaves.Add(nodeTbl_[value]);
        }
        return leaves;
    }

    // Of equal weights the last is taken; the shape of the tree, and so the bytes of the block, depend on it.
    static Node* TakeLowestNode(Vector<Node*>& list) {
        Node* lowest = list[0];
        for (Node* node : list) {
            if (node->weight_ <= lowest->weight_) lowest = node;
        }
        list.RemoveElement(lowest);
        return lowest;
    }

    Node* Join(Node* left, Node* right) {
        Node* parent =
            &nodes_.emplace_back(Node{.left_ = left, .right_ = right, .weight_ = left->weight_ + right->weight_});
        left->parent_ = right->parent_ = parent;
        return parent;
    }

    void _writeBit(int bit) {
        if (bitPoint_ % 8 == 0) bitBuffer_.push_back(0);
        // The remainder binds tighter than the shift, so bit 0 of a byte is filled first and bit 7
        // last.
        bitBuffer_.back() |= static_cast<uint8_t>(bit << bitPoint_++ % 8);
    }

    // A leaf is a 1 and its value in eight bits, lowest first. An inner node is a 0 and its left
    // subtree, then a 0 and its right subtree. Two leaves under a root thus take 2 * (1 + 1 + 8) =
    // 20 bits.
    void _writeNodeToBitBuffer(const Node& node) {
        if (!node.left_) {
            _writeBit(1);
            for (int i = 0; i < 8; ++i) _writeBit(node.value_ >> i & 1);
            return;
        }
        for (const Node* child : {node.left_, node.right_}) {
            _writeBit(0);
            _writeNodeToBitBuffer(*child);
        }
    }

    // The path from the root to the node.
    void WriteCode(const Node& node) {
        if (!node.parent_) return;
        // Recursing before writing puts the bit nearest the root first, the order in which
        // ReadCode descends.
        WriteCode(*node.parent_);
        _writeBit(node.parent_->left_ == &node ? 0 : 1);
    }

    Bytes data_;
    // A deque, because adding at its end leaves the pointers to earlier nodes valid.
    std::deque<Node> nodes_;
    FixedArray<Node*, BYTE_VALUES> nodeTbl_;
    const Node* root_ = nullptr;
    std::vector<uint8_t> bitBuffer_;
    int bitPoint_ = 0;
};

class Decoder {
public:
    explicit Decoder(const Bytes& block) : bitBuffer_(block) {}

    Bytes ReadBlock() {
        const int64_t end = HEADER_BITS + int64_t{EncodeUtil::ByteAryToInt(bitBuffer_, true)};
        const Node* root = _readNodeFromBitBuffer(0);
        // Its codes would have no bits, and so no end.
        if (!root->left_) throw FormatException(u"the code tree is a single leaf");
        // A negative count is caught here too, since the tree has already moved the position past
        // the header.
        if (end < bitPoint_) throw FormatException(u"the block ends within its code tree");

        ByteArrayOutputStream bytes;
        while (bitPoint_ < end) bytes.Write(ReadCode(root));
        return bytes.ToByteArray();
    }

private:
    int _readBit() {
        const int bit = bitBuffer_[static_cast<int>(bitPoint_ / 8)] >> bitPoint_ % 8 & 1;
        ++bitPoint_;
        return bit;
    }

    Node* _readNodeFromBitBuffer(int depth) {
        // 256 leaves make a tree at most 255 deep, so no block from the Encoder reaches this
        // limit, and damaged data cannot recurse without end.
        if (depth > BYTE_VALUES) throw FormatException(u"the code tree is too deep");
        if (nodes_.size() == MAX_NODES) throw FormatException(u"the code tree has more nodes than byte values allow");
        Node* node = &nodes_.emplace_back();
        if (_readBit() == 1) {
            for (int i = 0; i < 8; ++i) node->value_ |= _readBit() << i;
            return node;
        }
        node->left_ = _readNodeFromBitBuffer(depth + 1);
        // A 1 here leaves the right child null; ReadCode throws if a code then leads there.
        if (_readBit() == 0) node->right_ = _readNodeFromBitBuffer(depth + 1);
        return node;
    }

    int ReadCode(const Node* node) {
        // Testing the left child is enough to tell a leaf, since the tree reader gives every inner
        // node one.
        while (node->left_) {
            node = _readBit() == 1 ? node->right_ : node->left_;
            if (!node) ThrowNullReference();
        }
        return node->value_;
    }

    Bytes bitBuffer_;
    std::deque<Node> nodes_;
    int64_t bitPoint_ = HEADER_BITS;
};

}  // namespace

Bytes Compressor::Compress(const Bytes& data) {
    // BuildTree takes the first entry of its list, so it needs at least one byte.
    if (!data || data.Length() == 0) return data;
    Encoder encoder(data);

    int64_t start = JSystem::CurrentTimeMillis();
    encoder.BuildTree();
    LogTimeSince(u"符号化時間=", start);

    start = JSystem::CurrentTimeMillis();
    Bytes block = encoder.WriteBlock();
    LogTimeSince(u"圧縮時間=", start);
    return block;
}

Bytes Compressor::Expand(const Bytes& data) {
    if (!data || data.Length() == 0) return data;
    const int64_t start = JSystem::CurrentTimeMillis();
    Bytes bytes = Decoder(data).ReadBlock();
    LogTimeSince(u"解凍時間=", start);
    return bytes;
}
