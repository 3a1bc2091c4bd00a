#pragma once
// The paid value of one impression, held in two units that are always written together: Revenue in
// US dollars for the impression and Ecpm in US cents per thousand impressions.

namespace QuillmereGames::LumaraModule {

class AdRevenueDTO {
public:
    double Revenue() const { return revenue_; }
    /// Also sets Ecpm to value x 1000 x 100.
    void Revenue(double value) {
        revenue_ = value;
        ecpm_ = value * 1000.0 * 100.0;
    }
    double Ecpm() const { return ecpm_; }
    /// Also sets Revenue to value / 100000.
    void Ecpm(double value) {
        ecpm_ = value;
        revenue_ = value / 100000.0;
    }
    /// US dollars per thousand impressions.
    double EcpmInDollar() const { return ecpm_ / 100.0; }

private:
    double revenue_ = 0.0;
    double ecpm_ = 0.0;
};

} // namespace QuillmereGames::LumaraModule
