// Host chunks and the VST bank and program files around them. The bank
// chunk is the all-data image with its body compressed; the program chunk is
// the program chunk image as it is. Files wrap the same chunks in the
// published opaque-chunk headers.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/N6VstFxFile.h"
#include "model/data/tagN6AllData.h"
#include "platform/CWynFile.h"
#include "platform/CWynHostGate.h"
#include "plugin/CN6Host.h"

long CN6Host::GetChunk(void** data, bool isPreset) {
    if (!data) return 0;
    // The image lock comes before the model's (the lock order, CN6Host.h).
    CWynGuard::Released outside;
    CWynHostGate::Locked<std::mutex> images(m_mImageLock);
    void* image = nullptr;
    // The image getters copy the records under the model's lock; compressing
    // the copy needs no lock.
    const long size = isPreset ? GetFxpData(&image) : GetAllData(&image);
    if (isPreset) {
        if (size <= 0) return 0;
        *data = image;
        return size;
    }
    if (size <= 0 || !CompressAllData(image, size)) return 0;
    *data = m_compressedChunk.data();
    return static_cast<long>(m_compressedChunk.size());
}

long CN6Host::SetChunk(void* data, long size, bool isPreset) {
    FinishDeferredMidiLoad();
    // Both appliers hold the model's lock for the whole apply.
    if (isPreset) return SetFxpData(data, size, false) ? 1 : 0;
    return SetBankChunk(data, size, true, false, false) ? 1 : 0;
}

bool CN6Host::CompressAllData(const void* image, long size) {
    if (!image || size != static_cast<long>(AllDataOfs::Size)) return false;
    // A host asks for the chunk at every save and autosave, mostly of a state
    // unchanged since the last time. The image the chunk was made from is
    // kept and compared: far cheaper than deflate, and it sees every write,
    // whichever of the model's setters made it. Deflate gives the same bytes
    // for the same image, so the kept chunk is what compressing anew gives.
    if (IsCompressedChunkOf(image)) return true;
    m_bChunkImageValid = false;
    if (!CN6AllDataCodec::Compress(static_cast<const uint8_t*>(image), static_cast<std::size_t>(size),
                                   &m_compressedChunk))
        return false;
    if (!m_pChunkImage) m_pChunkImage.reset(new (std::nothrow) uint8_t[AllDataOfs::Size]);
    if (m_pChunkImage) {
        std::memcpy(m_pChunkImage.get(), image, AllDataOfs::Size);
        m_bChunkImageValid = true;
    }
    return true;
}

bool CN6Host::IsCompressedChunkOf(const void* image) const {
    return m_bChunkImageValid && !m_compressedChunk.empty() &&
           std::memcmp(m_pChunkImage.get(), image, AllDataOfs::Size) == 0;
}

const uint8_t* CN6Host::GetCompressedChunk(long* size) const {
    if (size) *size = static_cast<long>(m_compressedChunk.size());
    return m_compressedChunk.empty() ? nullptr : m_compressedChunk.data();
}

bool CN6Host::SetBankChunk(const void* chunk, long size, bool loadGlobals, bool fromEditor, bool checkOnly) {
    // Inflating needs nothing of the model; SetAllData takes its lock.
    CWynGuard::StepOut outside;
    if (!chunk || size < static_cast<long>(DataHeaderOfs::HeaderSize)) return false;
    const tagN6DataHeader& h = *static_cast<const tagN6DataHeader*>(chunk);
    if (DataHeaderMagic(h) != kN6AllDataKind.magic || !IsOwnFxId(DataHeaderFxId(h))) return false;
    const void* image = chunk;
    std::unique_ptr<uint8_t[]> inflated;
    if (DataHeaderFlags(h) & kN6DataFlagCompressed) {
        if (DataHeaderSize(h) != static_cast<uint32_t>(size - 8)) return false;
        inflated.reset(new (std::nothrow) uint8_t[AllDataOfs::Size]);
        if (!inflated ||
            !CN6AllDataCodec::Decompress(static_cast<const uint8_t*>(chunk), static_cast<std::size_t>(size),
                                         inflated.get()))
            return false;
        image = inflated.get();
        size = static_cast<long>(AllDataOfs::Size);
    }
    if (checkOnly) return IsOwnBlock(image, size, kN6AllDataKind.magic, static_cast<long>(AllDataOfs::Size));
    // Decompressed outside the model's lock; SetAllData applies under it.
    return SetAllData(image, size, loadGlobals, fromEditor);
}

// Files.

bool CN6Host::LoadChunkFromMemory(const void* bytes, long size, bool program, bool checkOnly, bool keepGlobals) {
    const std::size_t headerSize = N6VstFxFile::HeaderSize(program);
    if (!bytes || size < static_cast<long>(headerSize)) return false;
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    uint32_t fxId = 0, chunkSize = 0;
    if (!N6VstFxFile::ReadHeader(b, program, &fxId, &chunkSize) || !IsOwnFxId(fxId)) return false;
    // The chunk must be all there; what follows it is not read.
    if (chunkSize > static_cast<uint64_t>(size) - headerSize) return false;
    const uint8_t* chunk = b + headerSize;
    if (program) {
        if (!IsOwnBlock(chunk, static_cast<long>(chunkSize), kN6FxpDataKind.magic, static_cast<long>(FxpDataOfs::Size)))
            return false;
        return checkOnly || SetFxpData(chunk, static_cast<long>(chunkSize), true);
    }
    return SetBankChunk(chunk, static_cast<long>(chunkSize), !keepGlobals, true, checkOnly);
}

bool CN6Host::LoadChunkFile(CWynFile* file, bool program, bool checkOnly, bool keepGlobals) {
    if (!file) return false;
    const std::size_t headerSize = N6VstFxFile::HeaderSize(program);
    uint8_t header[N6VstFxFile::kBankHeaderSize];
    if (file->Read(header, static_cast<long>(headerSize)) != static_cast<long>(headerSize)) return false;
    uint32_t fxId = 0, chunkSize = 0;
    if (!N6VstFxFile::ReadHeader(header, program, &fxId, &chunkSize) || !IsOwnFxId(fxId)) return false;
    // Only the sizes a chunk of ours can have are read at all.
    const std::size_t largest =
        program ? FxpDataOfs::Size
                : std::max<std::size_t>(AllDataOfs::Size, CN6AllDataCodec::MaxChunkSize());
    if (chunkSize < DataHeaderOfs::HeaderSize || chunkSize > largest) return false;
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[headerSize + chunkSize]);
    if (!bytes) return false;
    std::memcpy(bytes.get(), header, headerSize);
    if (file->Read(bytes.get() + headerSize, static_cast<long>(chunkSize)) != static_cast<long>(chunkSize))
        return false;
    return LoadChunkFromMemory(bytes.get(), static_cast<long>(headerSize + chunkSize), program, checkOnly,
                               keepGlobals);
}

bool CN6Host::LoadChunk(CWynFile* file, bool program, bool checkOnly) {
    return LoadChunkFile(file, program, checkOnly, false);
}

bool CN6Host::LoadChunkForPresetBank(CWynFile* file, bool program, bool checkOnly) {
    return LoadChunkFile(file, program, checkOnly, true);
}

bool CN6Host::LoadChunk(const char* path, bool program) {
    if (!path) return false;
    CWynFile file;
    if (!file.Open(path, 9)) return false;
    const bool ok = LoadChunk(&file, program, false);
    file.Close();
    if (ok) SetFileName(path, program);
    return ok;
}

bool CN6Host::SaveChunk(CWynFile* file, bool program) {
    if (!file) return false;
    // The image lock comes before the model's (the lock order, CN6Host.h);
    // the image getters take the model's lock for their copies.
    CWynGuard::Released outside;
    CWynHostGate::Locked<std::mutex> images(m_mImageLock);
    void* image = nullptr;
    if (!program) {
        const long size = GetAllData(&image);
        return WriteBankChunk(file, image, size);
    }
    const long chunkSize = GetFxpData(&image);
    if (!image || chunkSize <= 0) return false;
    uint8_t header[N6VstFxFile::kBankHeaderSize];
    const long headerSize = static_cast<long>(N6VstFxFile::HeaderSize(true));
    N6VstFxFile::WriteHeader(header, true, GetOwnerFxId(), static_cast<uint32_t>(GetNumParameters(0)),
                             static_cast<uint32_t>(chunkSize));
    return file->Write(header, headerSize) == headerSize && file->Write(image, chunkSize) == chunkSize;
}

bool CN6Host::SaveBankChunkOf(CWynFile* file, const void* image, long size) {
    if (!file) return false;
    CWynGuard::Released outside;
    CWynHostGate::Locked<std::mutex> images(m_mImageLock);
    return WriteBankChunk(file, image, size);
}

bool CN6Host::WriteBankChunk(CWynFile* file, const void* image, long size) {
    if (!image || size != static_cast<long>(AllDataOfs::Size)) return false;
    const uint8_t* chunk = nullptr;
    long chunkSize = 0;
    // Compressed into a buffer of its own: the host may still be reading the
    // bank chunk it was last handed.
    std::vector<uint8_t> compressed;
    if (IsCompressedChunkOf(image)) {
        // Only read: the host's chunk stays as it was handed.
        chunk = m_compressedChunk.data();
        chunkSize = static_cast<long>(m_compressedChunk.size());
    } else {
        if (!CN6AllDataCodec::Compress(static_cast<const uint8_t*>(image), static_cast<std::size_t>(size),
                                       &compressed))
            return false;
        chunk = compressed.data();
        chunkSize = static_cast<long>(compressed.size());
    }
    if (!chunk || chunkSize <= 0) return false;
    uint8_t header[N6VstFxFile::kBankHeaderSize];
    const long headerSize = static_cast<long>(N6VstFxFile::HeaderSize(false));
    N6VstFxFile::WriteHeader(header, false, GetOwnerFxId(), static_cast<uint32_t>(GetNumPrograms()),
                             static_cast<uint32_t>(chunkSize));
    return file->Write(header, headerSize) == headerSize && file->Write(chunk, chunkSize) == chunkSize;
}

bool CN6Host::SaveChunk(const char* path, bool program, bool setName) {
    if (!path) return false;
    CWynFile file;
    if (!file.OpenReplacing(path)) return false;
    const bool ok = SaveChunk(&file, program) && file.Commit();
    file.Close();
    if (ok && setName) SetFileName(path, program);
    return ok;
}
